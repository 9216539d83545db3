#pragma once
// The bag of parameters handed to a screen: texts under text keys, plus callbacks without
// arguments. Every value is kept as text; the typed setters and getters convert on the way in and
// out, so the same value map also fills the "[name]" placeholders of localized texts.
//
// Values keep the order in which they were set, because placeholder substitution walks them in
// that order. A key may be set only once per map, whether as a value or as a callback.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/LInt.h"
#include "base/Callback.h"

namespace bramblewick {

class DataMap {
public:
    // Set order is kept; maps stay small, so a list is the simplest fit.
    using ValueMap = std::vector<std::pair<std::string, std::string>>;

    DataMap() = default;

    const ValueMap& GetMap() const { return _dataMap; }
    // Looks at the values only, not at the callbacks.
    bool ContainsKey(const std::string& id) const;

    // Each throws std::invalid_argument when the key is already present; the map keeps its first entry.
    void Set(const std::string& id, const std::string& value);
    void Set(const std::string& id, const char* value) { Set(id, std::string(value)); }
    void Set(const std::string& id, int32_t value);
    void Set(const std::string& id, float value);
    void Set(const std::string& id, double value);
    // Packed form "value;level". Defined here so that shell/base itself needs no core library:
    // only the screens that pass large numbers use it, and they link the core.
    void Set(const std::string& id, const LInt& value) { Set(id, value.ToPackedString()); }
    void SetCallback(const std::string& id, const Callback<>& callback);

    // An absent key gives the empty text, 0, or a zero LInt (and a debug log line). A present value
    // that does not parse as the asked type throws std::invalid_argument naming the key.
    std::string GetString(const std::string& id) const;
    int32_t GetInt(const std::string& id) const;
    float GetFloat(const std::string& id) const;
    double GetDouble(const std::string& id) const;
    LInt GetLInt(const std::string& id) const {
        const std::string* text = Find(id);
        return text == nullptr ? LInt() : LInt::ParsePacked(*text);
    }
    // An empty callback (false in a test) when absent.
    Callback<> GetCallback(const std::string& id) const;

    // Shortest text that reads back to the same number, never in a locale's format: 100 -> "100",
    // 2.5 -> "2.5"; very large or very small magnitudes use the exponent form.
    static std::string FormatFloat(float value);
    static std::string FormatDouble(double value);

private:
    // The stored text, or nullptr (after the debug log line) when absent.
    const std::string* Find(const std::string& id) const;
    void ThrowIfPresent(const std::string& id) const;

    ValueMap _dataMap;
    std::map<std::string, Callback<>> _callbackMap;
};

}  // namespace bramblewick
