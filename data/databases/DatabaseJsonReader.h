#pragma once
// Reading plain records from JSON, one member at a time. A record's reader is a list of
// Read(object, "member", record._member, path) calls; the type of the field picks the check.
// Every type that can be read has a JsonValue<T> specialisation.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/LInt.h"

namespace bramblewick::database_json {

using Json = nlohmann::json;

// A member that is present but of the wrong kind. The loader adds the file name.
class MemberError : public std::runtime_error {
public:
    MemberError(const std::string& path, const std::string& problem)
        : std::runtime_error(path.empty() ? problem + " at the top level" : "member " + path + ": " + problem) {}
};

inline std::string MemberPath(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}
inline std::string ElementPath(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}
inline void ExpectObject(const Json& value, const std::string& path) {
    if (!value.is_object()) throw MemberError(path, "expected an object");
}

template <class T, class = void>
struct JsonValue;

template <class T>
void ReadValue(const Json& value, T& out, const std::string& path) {
    JsonValue<T>::Parse(value, out, path);
}

// An absent member leaves the field as it is.
template <class T>
void Read(const Json& object, std::string_view name, T& field, const std::string& path) {
    const auto it = object.find(std::string(name));
    if (it == object.end()) return;
    ReadValue(*it, field, MemberPath(path, name));
}

template <>
struct JsonValue<bool> {
    static void Parse(const Json& value, bool& out, const std::string& path);
};
template <>
struct JsonValue<int32_t> {
    static void Parse(const Json& value, int32_t& out, const std::string& path);
};
template <>
struct JsonValue<uint64_t> {
    static void Parse(const Json& value, uint64_t& out, const std::string& path);
};
template <>
struct JsonValue<float> {
    static void Parse(const Json& value, float& out, const std::string& path);
};
template <>
struct JsonValue<double> {
    static void Parse(const Json& value, double& out, const std::string& path);
};
template <>
struct JsonValue<std::string> {
    static void Parse(const Json& value, std::string& out, const std::string& path);
};
// {"_value": 1500, "_level": 0}, as in the save's JSON form, or the packed text "1500;0".
template <>
struct JsonValue<LInt> {
    static void Parse(const Json& value, LInt& out, const std::string& path);
};

// An array replaces the whole list; each entry starts as a new T.
template <class T>
struct JsonValue<std::vector<T>> {
    static void Parse(const Json& value, std::vector<T>& out, const std::string& path) {
        if (!value.is_array()) throw MemberError(path, "expected an array");
        std::vector<T> items;
        items.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            T item{};
            ReadValue(value[i], item, ElementPath(path, i));
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }
};

// Enumerations are read from their number or, friendlier for whoever edits the data, their name.
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

template <class E, std::size_t N>
void ReadEnum(const Json& value, E& out, const std::string& path, const EnumName<E> (&names)[N]) {
    // Unsigned numbers beyond the signed range would wrap around onto a negative value.
    const bool isNumber = value.is_number_integer() &&
                          !(value.is_number_unsigned() && value.get<uint64_t>() > uint64_t{INT64_MAX});
    for (const EnumName<E>& entry : names) {
        const bool matches = value.is_string() ? value.get_ref<const std::string&>() == entry.name
                             : isNumber        ? value.get<int64_t>() == static_cast<int64_t>(entry.value)
                                               : false;
        if (matches) {
            out = entry.value;
            return;
        }
    }
    std::string expected = "expected one of";
    for (std::size_t i = 0; i < N; ++i) {
        expected += (i == 0 ? " " : ", ") + std::string(names[i].name) + " (" +
                    std::to_string(static_cast<int64_t>(names[i].value)) + ")";
    }
    throw MemberError(path, expected);
}

}  // namespace bramblewick::database_json
