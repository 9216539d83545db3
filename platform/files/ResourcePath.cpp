/*
 * Scans an asset name part by part and refuses it at the first thing that breaks the rule.
 */
#include "platform/files/ResourcePath.h"

#include <algorithm>

namespace bramblewick {

bool IsSafeResourcePath(std::string_view resourcePath) {
    if (resourcePath.empty() || resourcePath.front() == '/') return false;
    // The explicit length 3 keeps the NUL in the set.
    if (resourcePath.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return false;
    std::size_t start = 0;
    // With <=, "a/" yields a last empty part and is refused.
    while (start <= resourcePath.size()) {
        const std::size_t end = std::min(resourcePath.find('/', start), resourcePath.size());
        const std::string_view part = resourcePath.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace bramblewick
