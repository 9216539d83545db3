/*
 * Converts typed values to text as they enter the map and parses them back as they leave. The
 * numeric setters format the number and then go through the string overload, so its duplicate
 * check covers them too; the numeric getters fetch the text with Find and hand it to one strict
 * parser. Values sit in a list that is searched from the front, callbacks in a separate map, and a
 * key may occupy only one of the two.
 */
#include "data/DataMap.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "base/DebugUtils.h"

namespace bramblewick {

namespace {

// Plain digits read best in texts ("x 2.5", "+50%"); the exponent form only where plain digits
// would run long.
template <class T>
std::string FormatShortest(T value) {
    const T magnitude = std::fabs(value);
    // NaN and infinity fail this test and take the second call, where to_chars itself picks the
    // shorter notation. So 2.5 gives "2.5" and 1e20 gives "1e+20". The buffer has ample room,
    // because plain digits are used only from 1e-4 up to below 1e15.
    const bool plain = magnitude == T(0) || (magnitude >= T(1e-4) && magnitude < T(1e15));
    char buffer[128];
    const auto result = plain ? std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

template <class T>
T ParseWhole(const std::string& id, const std::string& text, const char* typeName) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Parsing must use up the whole text: "2.5" read as int32_t stops at the point and throws, and
    // so do an empty text, a leading space and a number beyond the range of T.
    if (result.ec != std::errc() || result.ptr != end) {
        throw std::invalid_argument("DataMap id:" + id + " holds \"" + text + "\", not " + typeName);
    }
    return value;
}

}  // namespace

bool DataMap::ContainsKey(const std::string& id) const {
    for (const auto& entry : _dataMap) {
        if (entry.first == id) return true;
    }
    return false;
}

void DataMap::ThrowIfPresent(const std::string& id) const {
    if (ContainsKey(id) || _callbackMap.contains(id)) {
        throw std::invalid_argument("DataMap id:" + id + " already exists!");
    }
}

void DataMap::Set(const std::string& id, const std::string& value) {
    ThrowIfPresent(id);
    _dataMap.emplace_back(id, value);
}

void DataMap::Set(const std::string& id, int32_t value) { Set(id, std::to_string(value)); }

void DataMap::Set(const std::string& id, float value) { Set(id, FormatFloat(value)); }

void DataMap::Set(const std::string& id, double value) { Set(id, FormatDouble(value)); }

void DataMap::SetCallback(const std::string& id, const Callback<>& callback) {
    ThrowIfPresent(id);
    _callbackMap.emplace(id, callback);
}

const std::string* DataMap::Find(const std::string& id) const {
    for (const auto& entry : _dataMap) {
        if (entry.first == id) return &entry.second;
    }
    Logger::Log("DataMap id:" + id + " doesn't exist!");
    return nullptr;
}

std::string DataMap::GetString(const std::string& id) const {
    const std::string* text = Find(id);
    return text == nullptr ? std::string() : *text;
}

int32_t DataMap::GetInt(const std::string& id) const {
    const std::string* text = Find(id);
    return text == nullptr ? 0 : ParseWhole<int32_t>(id, *text, "an integer");
}

float DataMap::GetFloat(const std::string& id) const {
    const std::string* text = Find(id);
    return text == nullptr ? 0.0f : ParseWhole<float>(id, *text, "a number");
}

double DataMap::GetDouble(const std::string& id) const {
    const std::string* text = Find(id);
    return text == nullptr ? 0.0 : ParseWhole<double>(id, *text, "a number");
}

Callback<> DataMap::GetCallback(const std::string& id) const {
    const auto found = _callbackMap.find(id);
    // Absence is not logged here, unlike for values in Find.
    return found == _callbackMap.end() ? Callback<>() : found->second;
}

std::string DataMap::FormatFloat(float value) { return FormatShortest(value); }

std::string DataMap::FormatDouble(double value) { return FormatShortest(value); }

}  // namespace bramblewick
