/*
 * Splits a URL query at '&' and '=', undoes the escapes, and looks each key up in one table that
 * gives the option to emit in its place. ParsePageQuery passes the resulting list to
 * ParseAppOptions, which judges the values; nothing here checks a number. When the parser refuses
 * one, the same table is read the other way, so that the message speaks of query names instead of
 * options.
 */
#include "app/PageQuery.h"

#include <stdexcept>
#include <utility>

namespace bramblewick {
namespace {

struct QueryName {
    const char* query;
    const char* option;
    bool list;  // a comma list, one option per member
};

// Longer options first where one begins another, so that messages are renamed whole.
constexpr QueryName NAMES[] = {
    {"autoplay", "--autoplay", false},     {"speed", "--speed", false},
    {"signInAt", "--sign-in-at", true},    {"signOutAt", "--sign-out-at", true},
    {"email", "--account", false},
};

// The -1 for a character that is no hex digit is what makes Decoded keep a stray '%' as plain
// text.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// As a form encodes it; a '%' not followed by two hex digits is kept as it is.
std::string Decoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // "%40" gives 4 * 16 + 0 = 64, which is '@'. Two characters are skipped here and the
            // third by the loop's own step.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Renamed(std::string message) {
    for (const QueryName& name : NAMES) {
        const std::string option = name.option;
        for (std::size_t at = message.find(option); at != std::string::npos; at = message.find(option, at)) {
            message.replace(at, option.size(), name.query);
            // The search resumes behind the inserted name, so replaced text is not scanned again.
            at += std::string_view(name.query).size();
        }
    }
    return message;
}

}  // namespace

std::vector<std::string> PageQueryArguments(std::string_view query) {
    if (query.starts_with('?')) query.remove_prefix(1);
    std::vector<std::string> arguments;
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        // The last pair has to be handled apart: npos + 1 wraps to 0, and the loop would start
        // over with the same query for ever.
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        const std::size_t equals = pair.find('=');
        // Decoding comes after the split, so an escaped '&' or '=' stays part of its key or value.
        // A pair without '=' is a key with an empty value.
        const std::string key = Decoded(pair.substr(0, equals));
        const std::string value = equals == std::string_view::npos ? std::string() : Decoded(pair.substr(equals + 1));
        for (const QueryName& name : NAMES) {
            if (key != name.query) continue;
            if (!name.list) {
                arguments.insert(arguments.end(), {name.option, value});
                break;
            }
            // Every member is given, the empty ones too, so that "signInAt=30,,60" is refused.
            std::size_t from = 0;
            // For "30,,60" the pieces start at 0, 3 and 4 and give "30", "" and "60". An empty
            // value still gives one empty member.
            for (std::size_t comma = value.find(','); ; comma = value.find(',', from)) {
                arguments.insert(arguments.end(), {name.option, value.substr(from, comma - from)});
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
            break;
        }
    }
    return arguments;
}

AppOptions ParsePageQuery(std::string_view query) {
    try {
        return ParseAppOptions(PageQueryArguments(query));
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(Renamed(e.what()));
    }
}

}  // namespace bramblewick
