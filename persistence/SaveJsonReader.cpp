/*
 * Walks a JSON text with one pointer, `_p`, that only moves forward from `_begin` to `_end`. The
 * caller asks Peek for the kind of the next value and then calls the method for that kind; an
 * object or array is entered and then drained with NextMember or NextItem, which take the
 * separators and the closing bracket. Peek skips the blanks before a value and the value readers
 * do not, so Peek comes first. Grammar errors end in Fail, which throws with the place of `_p`,
 * while `_depth` counts the containers still open.
 */
#include "persistence/SaveJsonReader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

#include "persistence/SaveDataDecodeError.h"
#include "persistence/SaveLimits.h"

namespace bramblewick {

double JsonNumber::AsDouble() const {
    switch (kind) {
        case Kind::Unsigned:
            return static_cast<double>(unsignedValue);
        case Kind::Integer:
            return static_cast<double>(integerValue);
        case Kind::Float:
            break;
    }
    return floatValue;
}

// Keeps pointers into `text` and copies nothing, so the text must outlive the reader and the views
// taken from it.
SaveJsonReader::SaveJsonReader(std::string_view text, std::string_view what)
    : _begin(text.data()), _p(text.data()), _end(text.data() + text.size()), _what(what) {
    // 0xEF can begin no JSON value, so a text starting with it must carry the whole mark. `_begin`
    // stays before the mark.
    if (_p != _end && static_cast<unsigned char>(*_p) == 0xEF) {
        if (_end - _p < 3 || static_cast<unsigned char>(_p[1]) != 0xBB || static_cast<unsigned char>(_p[2]) != 0xBF) {
            Fail("a damaged byte-order mark");
        }
        _p += 3;
    }
}

std::string SaveJsonReader::Where() const {
    const auto line = std::count(_begin, _p, '\n') + 1;
    const char* lineStart = _p;
    while (lineStart != _begin && lineStart[-1] != '\n') --lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(_p - lineStart + 1);
}

void SaveJsonReader::Fail(const char* reason) const {
    throw SaveDataDecodeError(DecodeStep::Json,
                              std::string(_what) + " is not valid JSON (" + reason + " at " + Where() + ")");
}

void SaveJsonReader::SkipBlanks() {
    while (_p != _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
}

SaveJsonReader::Kind SaveJsonReader::Peek() {
    SkipBlanks();
    switch (Current()) {
        case '{':
            return Kind::Object;
        case '[':
            return Kind::Array;
        case '"':
            return Kind::String;
        case 't':
            return Kind::True;
        case 'f':
            return Kind::False;
        case 'n':
            return Kind::Null;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            return Kind::Number;
        case '\0':
            Fail("the text ends where a value should be");
        default:
            Fail("a character that begins no value");
    }
}

// NextMember and NextItem lower `_depth` again when they pass the closing bracket. With a limit of
// 64 the 65th level throws. SkipValue calls itself once for each level, so the limit bounds its
// use of the stack too.
void SaveJsonReader::Enter() {
    // Refused where it begins: nothing of a deeper value is read.
    if (++_depth > SaveLimits::MAX_JSON_DEPTH) {
        throw SaveDataDecodeError(DecodeStep::Json, std::string(_what) + " nests objects and arrays deeper than " +
                                                        std::to_string(SaveLimits::MAX_JSON_DEPTH) + " levels (at " +
                                                        Where() + ")");
    }
    ++_p;
}

void SaveJsonReader::EnterObject() { Enter(); }

void SaveJsonReader::EnterArray() { Enter(); }

// After `{` either `}` or a name may stand, after a value `,` or `}`, and after a comma only a
// name, so `{"a":1,}` fails as a member without a name. On true the reader stands just past the
// colon, and the caller must consume exactly one value before the next call.
bool SaveJsonReader::NextMember(bool& first, std::string_view& name) {
    SkipBlanks();
    if (first) {
        first = false;
        if (Current() == '}') {
            ++_p;
            Leave();
            return false;
        }
    } else if (Current() == ',') {
        ++_p;
        SkipBlanks();
    } else if (Current() == '}') {
        ++_p;
        Leave();
        return false;
    } else {
        Fail("a member followed by neither ',' nor '}'");
    }
    if (Current() != '"') Fail("a member without a name");
    bool whole = true;
    name = ScanString(_nameBuffer, MAX_DECODED_NAME, whole);
    if (!whole) name = {};  // longer than any name a save reads: an empty name matches none either
    SkipBlanks();
    if (Current() != ':') Fail("a member name not followed by ':'");
    ++_p;
    return true;
}

// After a comma it returns true without looking further, so in `[1,]` it is the caller's Peek that
// meets the `]` and refuses it.
bool SaveJsonReader::NextItem(bool& first) {
    SkipBlanks();
    if (first) {
        first = false;
        if (Current() != ']') return true;
    } else if (Current() == ',') {
        ++_p;
        return true;
    } else if (Current() != ']') {
        Fail("an item followed by neither ',' nor ']'");
    }
    ++_p;
    Leave();
    return false;
}

void SaveJsonReader::Literal(std::string_view word) {
    if (static_cast<std::size_t>(_end - _p) < word.size() || std::memcmp(_p, word.data(), word.size()) != 0) {
        Fail("a word that is not true, false or null");
    }
    _p += word.size();
}

bool SaveJsonReader::ReadBool() {
    if (Current() == 't') {
        Literal("true");
        return true;
    }
    Literal("false");
    return false;
}

void SaveJsonReader::ReadNull() { Literal("null"); }

// from_chars reports a number too large and one too small with the same error. This tells them
// apart by the sum of two powers of ten: `1e400` has power 1 and exponent 400, sum 401, so it is
// too large; `0.001e-400` has -2 and -400, sum -402, so it is next to zero. `digits` starts past
// the minus sign.
bool SaveJsonReader::NumberTooLarge(const char* digits, const char* end) const {
    // Asked only of a number whose double is out of range, so either infinite or zero: the power of
    // ten of its first significant digit tells which.
    auto isDigit = [end](const char* p) { return p != end && *p >= '0' && *p <= '9'; };
    const char* p = digits;
    int64_t power = 0;
    bool significant = false;
    for (; isDigit(p); ++p) {
        if (*p != '0' && !significant) significant = true;
        if (significant) ++power;
    }
    if (p != end && *p == '.') {
        ++p;
        for (; isDigit(p); ++p) {
            if (significant) continue;
            if (*p != '0') {
                significant = true;
            } else {
                --power;
            }
        }
    }
    int64_t exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p != end && *p == '-';
        if (p != end && (*p == '-' || *p == '+')) ++p;
        for (; isDigit(p); ++p) exponent = std::min<int64_t>(exponent * 10 + (*p - '0'), 1000000000);
        if (negative) exponent = -exponent;
    }
    return significant && power + exponent > 0;
}

// Checks the grammar first and converts after, because from_chars also takes forms JSON forbids,
// such as `1.`. A leading 0 ends the whole part, so of `012` only the 0 is read and the next
// separator check refuses the `1`.
JsonNumber SaveJsonReader::ReadNumber() {
    auto isDigit = [this] { return _p != _end && *_p >= '0' && *_p <= '9'; };
    const char* const start = _p;
    const bool negative = *_p == '-';
    if (negative) ++_p;
    const char* const digits = _p;
    if (Current() == '0') {
        ++_p;
    } else if (isDigit()) {
        while (isDigit()) ++_p;
    } else {
        Fail("a minus sign without digits");
    }
    const char* const wholeEnd = _p;
    bool integer = true;
    if (Current() == '.') {
        ++_p;
        if (!isDigit()) Fail("a number without digits after its point");
        while (isDigit()) ++_p;
        integer = false;
    }
    if (Current() == 'e' || Current() == 'E') {
        ++_p;
        if (Current() == '+' || Current() == '-') ++_p;
        if (!isDigit()) Fail("a number without digits in its exponent");
        while (isDigit()) ++_p;
        integer = false;
    }

    JsonNumber number;
    if (integer) {
        uint64_t value = 0;
        bool fits = true;
        for (const char* d = digits; d != wholeEnd; ++d) {
            const auto digit = static_cast<uint64_t>(*d - '0');
            // Asks before multiplying whether the result would pass the largest uint64_t,
            // 18446744073709551615. Before its last digit the value is 1844674407370955161; a 5
            // gives a bound of just that and fits, while a 6 lowers the bound by one and does not.
            if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) {
                fits = false;
                break;
            }
            value = value * 10 + digit;
        }
        // The lowest int64_t, -9223372036854775808, has a magnitude one above the highest value,
        // so it cannot be made by negating an int64_t and is set by name. One lower becomes a
        // Float.
        constexpr uint64_t LOWEST_MAGNITUDE = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1;
        if (fits && !negative) {
            number.kind = JsonNumber::Kind::Unsigned;
            number.unsignedValue = value;
            return number;
        }
        if (fits && value <= LOWEST_MAGNITUDE) {
            number.kind = JsonNumber::Kind::Integer;
            number.integerValue = value == LOWEST_MAGNITUDE ? std::numeric_limits<int64_t>::min()
                                                            : -static_cast<int64_t>(value);
            return number;
        }
        // Beyond 64 bits: a double, as nlohmann-json keeps it.
    }
    number.kind = JsonNumber::Kind::Float;
    const auto [end, error] = std::from_chars(start, _p, number.floatValue);
    if (error == std::errc::result_out_of_range) {
        // On a range error from_chars leaves its output untouched, so the result is set by hand:
        // `1e400` is refused, `1e-400` becomes 0 and `-1e-400` becomes -0.
        if (NumberTooLarge(digits, _p)) Fail("a number beyond the range of a double");
        number.floatValue = negative ? -0.0 : 0.0;
    } else if (error != std::errc() || end != _p) {
        Fail("a number that cannot be read");
    }
    return number;
}

uint32_t SaveJsonReader::ReadHex4() {
    if (_end - _p < 4) Fail("'\\u' not followed by four hexadecimal digits");
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i, ++_p) {
        const char c = *_p;
        uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<uint32_t>(c - 'A' + 10);
        } else {
            Fail("'\\u' not followed by four hexadecimal digits");
        }
        value = value * 16 + digit;
    }
    return value;
}

// The lead byte sets how many bytes follow and, for four leads, a narrower range for the second
// byte. `_p` moves only once the whole sequence is accepted, so an error points at its lead byte.
void SaveJsonReader::PassUtf8Sequence() {
    // The well-formed sequences of RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF.
    const auto lead = static_cast<unsigned char>(*_p);
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    std::ptrdiff_t following = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        following = 1;
    } else if (lead == 0xE0) {
        following = 2;
        // E0 followed by less than A0 would spell a character that fits two bytes, as E0 9F BF
        // would U+07FF.
        low = 0xA0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
        following = 2;
    } else if (lead == 0xED) {
        following = 2;
        high = 0x9F;
    } else if (lead == 0xF0) {
        following = 3;
        low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        following = 3;
    } else if (lead == 0xF4) {
        following = 3;
        high = 0x8F;
    } else {
        Fail("a string that is not UTF-8");
    }
    if (_end - _p <= following) Fail("a string that is not UTF-8");
    for (std::ptrdiff_t i = 1; i <= following; ++i) {
        const auto c = static_cast<unsigned char>(_p[i]);
        if (c < low || c > high) Fail("a string that is not UTF-8");
        low = 0x80;
        high = 0xBF;
    }
    _p += following + 1;
}

// Works in two stages. The first checks the string where it stands and returns a view of the text
// if the closing quote comes before any backslash, leaving `buffer` as it was. The second copies
// what has passed into `buffer` and decodes on from the backslash. When the decoded text outgrows
// `stored`, `whole` turns false, but the scan goes on to the closing quote because the rest must
// still be checked and passed.
std::string_view SaveJsonReader::ScanString(std::string& buffer, std::size_t stored, bool& whole) {
    ++_p;  // the opening quote
    const char* const start = _p;
    whole = true;
    // Most strings have no escape: they are checked where they are and not copied.
    while (true) {
        // Eight bytes at a time while none is a quote, a backslash, a control character or beyond
        // ASCII (a word may be taken for one that has, which only sends it the slow way).
        constexpr uint64_t ONES = 0x0101010101010101ULL;
        constexpr uint64_t HIGH = 0x8080808080808080ULL;
        while (_end - _p >= 8) {
            uint64_t word = 0;
            std::memcpy(&word, _p, sizeof word);
            // In hex: the XOR turns a matching byte into 0, and subtracting 1 from 0 gives FF,
            // high bit set; `a` gives 61 ^ 22 = 43, then 42, high bit clear. For control
            // characters the subtraction of 20 does the same: 0A becomes EA.
            const uint64_t quote = word ^ (ONES * '"');
            const uint64_t backslash = word ^ (ONES * '\\');
            const uint64_t special = ((quote - ONES) & ~quote) | ((backslash - ONES) & ~backslash) |
                                     ((word - ONES * 0x20) & ~word) | word;
            if ((special & HIGH) != 0) break;
            _p += sizeof word;
        }
        if (_p == _end) Fail("a string without its closing quote");
        const auto c = static_cast<unsigned char>(*_p);
        if (c == '"') {
            const std::string_view text(start, static_cast<std::size_t>(_p - start));
            ++_p;
            return text;
        }
        if (c == '\\') break;
        if (c < 0x20) Fail("a control character in a string");
        if (c < 0x80) {
            ++_p;
        } else {
            PassUtf8Sequence();
        }
    }

    buffer.clear();
    if (stored > MAX_DECODED_NAME) {
        // Room for all of it at once, as decoding never lengthens a string: growing step by step
        // would hold one and a half copies of a long one at the end.
        const char* end = _p;
        while (end != _end && *end != '"') end += *end == '\\' && end + 1 != _end ? 2 : 1;
        buffer.reserve(std::min<std::size_t>(stored, static_cast<std::size_t>(end - start)));
    }
    // Takes a piece whole or not at all, so a decoded character is not cut in two, and takes no
    // later piece once one was refused. The buffer holds at most `stored` bytes, so the
    // subtraction cannot wrap.
    auto keep = [&buffer, &whole, stored](const char* from, std::size_t count) {
        if (!whole) return;
        if (count > stored - buffer.size()) {
            whole = false;
            return;
        }
        buffer.append(from, count);
    };
    keep(start, static_cast<std::size_t>(_p - start));
    while (true) {
        if (_p == _end) Fail("a string without its closing quote");
        const auto c = static_cast<unsigned char>(*_p);
        if (c == '"') {
            ++_p;
            return buffer;
        }
        if (c != '\\') {
            if (c < 0x20) Fail("a control character in a string");
            const char* from = _p;
            if (c < 0x80) {
                ++_p;
            } else {
                PassUtf8Sequence();
            }
            keep(from, static_cast<std::size_t>(_p - from));
            continue;
        }
        ++_p;
        char plain = '\0';
        switch (Current()) {
            case '"':
                plain = '"';
                break;
            case '\\':
                plain = '\\';
                break;
            case '/':
                plain = '/';
                break;
            case 'b':
                plain = '\b';
                break;
            case 'f':
                plain = '\f';
                break;
            case 'n':
                plain = '\n';
                break;
            case 'r':
                plain = '\r';
                break;
            case 't':
                plain = '\t';
                break;
            case 'u':
                break;
            default:
                Fail("an unknown escape in a string");
        }
        ++_p;
        if (plain != '\0') {
            keep(&plain, 1);
            continue;
        }
        uint32_t code = ReadHex4();
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') Fail("a high surrogate without its low one");
            _p += 2;
            const uint32_t second = ReadHex4();
            if (second < 0xDC00 || second > 0xDFFF) Fail("a high surrogate without its low one");
            code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            Fail("a low surrogate without its high one");
        }
        char utf8[4];
        std::size_t length = 0;
        if (code < 0x80) {
            utf8[length++] = static_cast<char>(code);
        } else if (code < 0x800) {
            utf8[length++] = static_cast<char>(0xC0 | (code >> 6));
            utf8[length++] = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            utf8[length++] = static_cast<char>(0xE0 | (code >> 12));
            utf8[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8[length++] = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8[length++] = static_cast<char>(0xF0 | (code >> 18));
            utf8[length++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            utf8[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8[length++] = static_cast<char>(0x80 | (code & 0x3F));
        }
        keep(utf8, length);
    }
}

// The limit is the most a string can hold, so nothing is cut and `whole` needs no look.
std::string_view SaveJsonReader::ReadString(std::string& buffer) {
    bool whole = true;
    return ScanString(buffer, buffer.max_size(), whole);
}

// Goes through the same readers as a wanted value, so a member nobody uses is held to the same
// grammar and still fails the text when it is broken.
void SaveJsonReader::SkipValue() {
    switch (Peek()) {
        case Kind::Object: {
            EnterObject();
            bool first = true;
            std::string_view name;
            while (NextMember(first, name)) SkipValue();
            return;
        }
        case Kind::Array: {
            EnterArray();
            bool first = true;
            while (NextItem(first)) SkipValue();
            return;
        }
        case Kind::String: {
            bool whole = true;
            ScanString(_nameBuffer, 0, whole);
            return;
        }
        case Kind::Number:
            ReadNumber();
            return;
        case Kind::True:
        case Kind::False:
            ReadBool();
            return;
        case Kind::Null:
            ReadNull();
            return;
    }
}

// The other methods stop where their value ends, so in `{} x` the `x` is found only here. What
// follows a NUL byte is not looked at.
void SaveJsonReader::Finish() {
    SkipBlanks();
    if (Current() != '\0') Fail("more after the value");
}

}  // namespace bramblewick
