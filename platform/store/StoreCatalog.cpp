/*
 * Builds the product catalog from JSON and looks products up by id and language. Parse throws at
 * the first fault, so a caller gets a whole catalog or none. Find relies on a check made there:
 * each product has a price in the fallback language.
 */
#include "platform/store/StoreCatalog.h"

#include <nlohmann/json.hpp>

#include "platform/files/RegularFile.h"

namespace bramblewick {

StoreCatalog StoreCatalog::Parse(std::string_view json) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw StoreCatalogError(std::string("store catalog is not JSON: ") + e.what());
    }
    if (!document.is_object() || !document.contains("products") || !document["products"].is_array()) {
        throw StoreCatalogError("store catalog has no product list");
    }
    StoreCatalog catalog;
    // Read before the products, because each of them is checked against it; without the key it
    // stays "en".
    if (document.contains("fallbackLanguage")) {
        if (!document["fallbackLanguage"].is_string()) throw StoreCatalogError("fallbackLanguage is not a string");
        catalog._fallbackLanguage = document["fallbackLanguage"].get<std::string>();
    }
    for (const nlohmann::json& product : document["products"]) {
        if (!product.is_object() || !product.contains("id") || !product["id"].is_string() ||
            product["id"].get<std::string>().empty()) {
            throw StoreCatalogError("store product without id");
        }
        Entry entry;
        entry.id = product["id"].get<std::string>();
        // Find returns the first match, so a second product with the same id could never be
        // reached.
        for (const Entry& known : catalog._entries) {
            if (known.id == entry.id) throw StoreCatalogError("store product " + entry.id + " is listed twice");
        }
        if (!product.contains("payout") || !product["payout"].is_number() || product["payout"].get<double>() < 0.0) {
            throw StoreCatalogError("store product " + entry.id + " has no valid payout");
        }
        entry.payout = product["payout"].get<double>();
        // A price that is missing or not an object raises no error here; it leaves the map empty,
        // and the fallback check below refuses the product.
        if (product.contains("price") && product["price"].is_object()) {
            for (const auto& [code, text] : product["price"].items()) {
                if (!text.is_string()) throw StoreCatalogError("store product " + entry.id + " has a bad price text");
                entry.prices.emplace(code, text.get<std::string>());
            }
        }
        if (!entry.prices.contains(catalog._fallbackLanguage)) {
            throw StoreCatalogError("store product " + entry.id + " has no price in " + catalog._fallbackLanguage);
        }
        catalog._entries.push_back(std::move(entry));
    }
    return catalog;
}

StoreCatalog StoreCatalog::LoadFile(const std::filesystem::path& file) {
    try {
        // Only read errors are rewrapped; a StoreCatalogError from Parse passes through as it is.
        return Parse(ReadRegularFile(file, MAX_FILE_BYTES));
    } catch (const FileReadError& e) {
        throw StoreCatalogError(std::string("store catalog ") + e.what());
    }
}

std::optional<StoreProduct> StoreCatalog::Find(std::string_view id, std::string_view languageCode) const {
    for (const Entry& entry : _entries) {
        if (entry.id != id) continue;
        auto price = entry.prices.find(languageCode);
        // The second lookup needs no test because Parse refused products without this price. With
        // prices in "en" and "fr" and "en" as the fallback, asking for "de" gives the "en" text.
        if (price == entry.prices.end()) price = entry.prices.find(_fallbackLanguage);
        return StoreProduct{entry.id, entry.payout, price->second};
    }
    return std::nullopt;
}

}  // namespace bramblewick
