// The product catalog: the shipped document, lookups by id and language, malformed documents.
#include <gtest/gtest.h>

#include <string>

#include "platform/store/PurchaseFailureReason.h"
#include "platform/store/StoreCatalog.h"

namespace bramblewick::testing {
namespace {

// Reads the product catalog from the assets folder and holds its prices, payouts and lookups
// against fixed expectations, then feeds Parse small broken documents that it has to refuse. Each
// caller of the helper loads the file anew, so the tests share no state and run in any order. The
// last test needs no catalog: it pins the numbers and names of the purchase failure reasons.
StoreCatalog Shipped() { return StoreCatalog::LoadFile(std::string(BRAMBLEWICK_ASSETS_DIR) + "/Data/IAPCatalog.json"); }

TEST(StoreCatalogTest, TheShippedCatalogHasAPriceInEveryShippedLanguage) {
    const StoreCatalog catalog = Shipped();
    // With no entries the loop below would pass without checking anything.
    ASSERT_FALSE(catalog.GetEntries().empty());
    for (const auto& entry : catalog.GetEntries()) {
        EXPECT_GT(entry.payout, 0.0) << entry.id;
        // A missing language is easy to overlook in the game, because Find then answers with the
        // fallback price.
        for (const char* code : {"en", "fr", "gr", "it", "pr", "sp"}) {
            EXPECT_TRUE(entry.prices.contains(code)) << entry.id << " " << code;
        }
    }
}

TEST(StoreCatalogTest, LookupGivesPayoutAndThePriceInTheLanguageOrTheFallback) {
    const StoreCatalog catalog = Shipped();
    struct Case {
        const char* language;
        const char* price;
    };
    // "xx" stands in no price list, so it gets the English "$0.99" instead of an empty result.
    for (const Case& c : {Case{"en", "$0.99"}, Case{"fr", "0,99 €"}, Case{"pr", "R$ 4,90"}, Case{"xx", "$0.99"}}) {
        const auto product = catalog.Find("bramblewick.gems.pouch", c.language);
        ASSERT_TRUE(product.has_value()) << c.language;
        EXPECT_EQ(product->id, "bramblewick.gems.pouch");
        EXPECT_EQ(product->payout, 100.0);
        EXPECT_EQ(product->localizedPriceString, c.price) << c.language;
    }
    EXPECT_FALSE(catalog.Find("bramblewick.gems.none", "en").has_value());
}

TEST(StoreCatalogTest, MalformedDocumentsAreRefused) {
    // One defect each, in order: no JSON, no product list, no id, no payout, negative payout, no
    // English price to fall back on, a price that is a number, and an id used twice.
    for (const char* json : {
             "not json",
             R"({"items": []})",
             R"({"products": [{"payout": 1, "price": {"en": "$1"}}]})",
             R"({"products": [{"id": "a", "price": {"en": "$1"}}]})",
             R"({"products": [{"id": "a", "payout": -5, "price": {"en": "$1"}}]})",
             R"({"products": [{"id": "a", "payout": 5, "price": {"fr": "1 €"}}]})",
             R"({"products": [{"id": "a", "payout": 5, "price": {"en": 1}}]})",
             R"({"products": [{"id": "a", "payout": 5, "price": {"en": "$1"}},
                              {"id": "a", "payout": 6, "price": {"en": "$2"}}]})",
         }) {
        EXPECT_THROW(StoreCatalog::Parse(json), StoreCatalogError) << json;
    }
}

TEST(StoreCatalogTest, FailureReasonsKeepTheStoreNumbersAndNames) {
    struct Case {
        PurchaseFailureReason reason;
        int number;
        const char* name;
    };
    for (const Case& c : {Case{PurchaseFailureReason::PurchasingUnavailable, 0, "PurchasingUnavailable"},
                          Case{PurchaseFailureReason::ExistingPurchasePending, 1, "ExistingPurchasePending"},
                          Case{PurchaseFailureReason::ProductUnavailable, 2, "ProductUnavailable"},
                          Case{PurchaseFailureReason::SignatureInvalid, 3, "SignatureInvalid"},
                          Case{PurchaseFailureReason::UserCancelled, 4, "UserCancelled"},
                          Case{PurchaseFailureReason::PaymentDeclined, 5, "PaymentDeclined"},
                          Case{PurchaseFailureReason::DuplicateTransaction, 6, "DuplicateTransaction"},
                          Case{PurchaseFailureReason::Unknown, 7, "Unknown"}}) {
        EXPECT_EQ(static_cast<int>(c.reason), c.number);
        // STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(PurchaseFailureReasonName(c.reason), c.name);
    }
}

}  // namespace
}  // namespace bramblewick::testing
