#pragma once
// The products the store sells: id, the quantity of hard currency it pays out and the price text
// in every language the game ships. The document:
//   {"fallbackLanguage": "en",
//    "products": [{"id": "...", "payout": 100, "price": {"en": "$0.99", "fr": "0,99 €"}}]}
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bramblewick {

// A product as the store hands it out: the price text is already in the player's language.
struct StoreProduct {
    std::string id;
    double payout = 0.0;
    std::string localizedPriceString;
};

class StoreCatalogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StoreCatalog {
public:
    struct Entry {
        std::string id;
        double payout = 0.0;
        std::map<std::string, std::string, std::less<>> prices;  // language code -> price text
    };

    // A catalog of a few products is a kilobyte.
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

    // Throws StoreCatalogError on malformed JSON, a product without id, a repeated id, a negative
    // or missing payout, or a product without a price in the fallback language.
    static StoreCatalog Parse(std::string_view json);
    // As Parse; also throws StoreCatalogError naming the file when it cannot be read (missing, not
    // a regular file, larger than MAX_FILE_BYTES).
    static StoreCatalog LoadFile(const std::filesystem::path& file);

    // The product with the price in that language (the fallback language when it has none).
    std::optional<StoreProduct> Find(std::string_view id, std::string_view languageCode) const;
    const std::vector<Entry>& GetEntries() const { return _entries; }
    const std::string& GetFallbackLanguage() const { return _fallbackLanguage; }

private:
    std::vector<Entry> _entries;
    std::string _fallbackLanguage = "en";
};

}  // namespace bramblewick
