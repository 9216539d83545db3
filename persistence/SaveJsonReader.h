#pragma once
// A reader of the JSON texts of saves (packages and save trees): it walks the text in place, in one
// pass and without building a tree, so that what reading a text costs is what the caller keeps of
// it. It reads exactly the texts nlohmann-json parses, with the same values: a UTF-8 byte-order mark
// at the start is passed over, a NUL byte outside a string ends the text, strings must be valid
// UTF-8 with valid escapes, and a number that does not fit a double is refused; on top of that,
// objects and arrays nested deeper than SaveLimits::MAX_JSON_DEPTH are refused where they begin.
//
// Every refusal is a SaveDataDecodeError (step Json) saying "<what> is not valid JSON (...)" with
// the line and column, or that the text nests too deep.
#include <cstdint>
#include <string>
#include <string_view>

namespace bramblewick {

// A JSON number of the kind nlohmann-json gives it: an integer without sign that fits 64 bits is
// Unsigned, one with a minus sign (even -0) that fits 64 bits is Integer, anything else (a fraction,
// an exponent, more digits than 64 bits hold) is Float.
struct JsonNumber {
    enum class Kind { Unsigned, Integer, Float };
    Kind kind = Kind::Unsigned;
    uint64_t unsignedValue = 0;
    int64_t integerValue = 0;
    double floatValue = 0.0;

    double AsDouble() const;
};

class SaveJsonReader {
public:
    enum class Kind { Object, Array, String, Number, True, False, Null };

    // `what` names the text in messages ("the package", "the save data"); it must outlive the reader.
    SaveJsonReader(std::string_view text, std::string_view what);

    // The kind of the value that comes next; there must be one.
    Kind Peek();

    // An object: EnterObject, then NextMember as long as it returns true, reading each member's
    // value after it; false means the object has ended. `first` starts true for each object. The
    // name stays valid until the next member name is read.
    void EnterObject();
    bool NextMember(bool& first, std::string_view& name);
    // An array, the same way.
    void EnterArray();
    bool NextItem(bool& first);

    // The value that Peek announced.
    bool ReadBool();
    void ReadNull();
    JsonNumber ReadNumber();
    // With its escapes decoded: a view of the text itself when it has none, else of `buffer`.
    std::string_view ReadString(std::string& buffer);
    // Checks and passes over the next value, whatever it holds.
    void SkipValue();
    // After the top value only blanks may follow.
    void Finish();

    [[noreturn]] void Fail(const char* reason) const;

private:
    // A member name with escapes is decoded only this far: no member a save reads has a longer one.
    static constexpr std::size_t MAX_DECODED_NAME = 64;

    void SkipBlanks();
    // The character at the reader, '\0' at the end of the text (a NUL byte ends the text too).
    char Current() const { return _p != _end ? *_p : '\0'; }
    void Enter();
    void Leave() { --_depth; }
    // From the opening quote; `stored` bytes at most of a decoded string go to `buffer`.
    std::string_view ScanString(std::string& buffer, std::size_t stored, bool& whole);
    void PassUtf8Sequence();
    uint32_t ReadHex4();
    void Literal(std::string_view word);
    bool NumberTooLarge(const char* digits, const char* end) const;
    std::string Where() const;

    const char* _begin;
    const char* _p;
    const char* _end;
    std::string_view _what;
    int _depth = 0;
    std::string _nameBuffer;
};

}  // namespace bramblewick
