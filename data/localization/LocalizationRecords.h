#pragma once
// The records of a language document and the key/value pairs that screen layouts attach to a
// localized text.
#include <string>
#include <vector>

namespace bramblewick {

// One entry of a language document. The text may hold "[name]" placeholders.
struct LocalizationJsonElement {
    std::string id;
    std::string value;
};

// A whole language document: {"localizations": [{"id": ..., "value": ...}, ...]}.
struct LocalizationJsonDoc {
    std::vector<LocalizationJsonElement> localizations;
};

// A parameter of a localized text, set up with the screen layout.
struct LocalizationParamsPair {
    std::string _key;
    std::string _value;
};

}  // namespace bramblewick
