/*
 * Checks a keyed store that keeps each value as text and turns it back into a number when asked.
 * Callbacks are stored beside the values: both share one set of names, so a key taken by either is
 * refused to the other, but the value list and ContainsKey leave callbacks out. Absent keys give
 * defaults, while text that does not fit the requested type throws.
 */
#include "data/DataMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace bramblewick {
namespace {

TEST(DataMapTest, TypedValuesAreStoredAsPlainTextAndReadBack) {
    DataMap map;
    map.Set("text", std::string("Hello"));
    map.Set("int", int32_t{-42});
    map.Set("intMax", std::numeric_limits<int32_t>::max());
    map.Set("intMin", std::numeric_limits<int32_t>::min());
    map.Set("payout", 100.0f);
    map.Set("half", 2.5f);
    // The text is the short "0.1", yet it must read back as exactly the same float, hence the
    // exact comparison below.
    map.Set("tenth", 0.1f);
    // Its text is not compared below; only the value read back counts.
    map.Set("huge", 3.0e30f);
    map.Set("double", 0.1);
    // An LInt is written as its value and level with a semicolon between: 1234567 at level 0.
    map.Set("points", LInt(1234567));

    const struct {
        const char* id;
        const char* text;
    } stored[] = {{"text", "Hello"},   {"int", "-42"},     {"intMax", "2147483647"},
                  {"intMin", "-2147483648"}, {"payout", "100"}, {"half", "2.5"},
                  {"tenth", "0.1"},    {"double", "0.1"}, {"points", "1234567;0"}};
    for (const auto& row : stored) EXPECT_EQ(map.GetString(row.id), row.text) << row.id;

    EXPECT_EQ(map.GetInt("int"), -42);
    EXPECT_EQ(map.GetInt("intMin"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(map.GetFloat("payout"), 100.0f);
    EXPECT_EQ(map.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(map.GetFloat("huge"), 3.0e30f);
    EXPECT_EQ(map.GetDouble("double"), 0.1);
    EXPECT_TRUE(map.GetLInt("points") == LInt(1234567));
}

TEST(DataMapTest, LargeNumbersKeepTheirLevel) {
    DataMap map;
    const LInt big(999999, 3);
    map.Set("SC", big);
    EXPECT_EQ(map.GetString("SC"), big.ToPackedString());
    EXPECT_TRUE(map.GetLInt("SC") == big);
}

TEST(DataMapTest, AbsentKeysGiveDefaults) {
    // The map is const, so looking up a missing key cannot add it.
    const DataMap map;
    EXPECT_EQ(map.GetString("missing"), "");
    EXPECT_EQ(map.GetInt("missing"), 0);
    EXPECT_EQ(map.GetFloat("missing"), 0.0f);
    EXPECT_EQ(map.GetDouble("missing"), 0.0);
    EXPECT_TRUE(map.GetLInt("missing") == LInt());
    EXPECT_FALSE(map.GetCallback("missing"));
    EXPECT_FALSE(map.ContainsKey("missing"));
}

TEST(DataMapTest, KeysAreSetOnceAcrossValuesAndCallbacks) {
    DataMap map;
    map.Set("Description", std::string("first"));
    EXPECT_THROW(map.Set("Description", std::string("second")), std::invalid_argument);
    EXPECT_THROW(map.Set("Description", 3), std::invalid_argument);
    EXPECT_THROW(map.SetCallback("Description", [] {}), std::invalid_argument);
    // A refused Set leaves the first value in place.
    EXPECT_EQ(map.GetString("Description"), "first");

    map.SetCallback("OnAccept", [] {});
    EXPECT_THROW(map.SetCallback("OnAccept", [] {}), std::invalid_argument);
    EXPECT_THROW(map.Set("OnAccept", std::string("text")), std::invalid_argument);
    // Only "Description" is counted; "OnAccept" is held apart from the values.
    EXPECT_EQ(map.GetMap().size(), 1u);
}

TEST(DataMapTest, KeysAreCaseSensitiveAndContainsKeyLooksAtValuesOnly) {
    DataMap map;
    map.Set("value", 1);
    map.Set("Value", 2);
    map.SetCallback("OnCancel", [] {});
    EXPECT_EQ(map.GetInt("value"), 1);
    EXPECT_EQ(map.GetInt("Value"), 2);
    EXPECT_TRUE(map.ContainsKey("value"));
    EXPECT_FALSE(map.ContainsKey("VALUE"));
    EXPECT_FALSE(map.ContainsKey("OnCancel"));
}

TEST(DataMapTest, ValuesKeepTheOrderTheyWereSetIn) {
    DataMap map;
    map.Set("zeta", 1);
    map.Set("alpha", 2);
    map.Set("mid", 3);
    ASSERT_EQ(map.GetMap().size(), 3u);
    // Sorted keys would put "alpha" first.
    EXPECT_EQ(map.GetMap()[0].first, "zeta");
    EXPECT_EQ(map.GetMap()[1].first, "alpha");
    EXPECT_EQ(map.GetMap()[2].first, "mid");
}

TEST(DataMapTest, StoredCallbackIsTheOneThatRuns) {
    int accepted = 0;
    DataMap map;
    map.SetCallback("OnAccept", [&accepted] { ++accepted; });
    const Callback<> callback = map.GetCallback("OnAccept");
    // Stops the test here if the callback is empty, before it is called.
    ASSERT_TRUE(callback);
    callback();
    EXPECT_EQ(accepted, 1);
}

TEST(DataMapTest, TextThatIsNotTheAskedNumberIsRefused) {
    DataMap map;
    map.Set("word", std::string("ten"));
    map.Set("fraction", 2.5);
    map.Set("points", LInt(5));
    EXPECT_THROW(map.GetInt("word"), std::invalid_argument);
    // "2.5" is refused as an integer rather than cut to 2.
    EXPECT_THROW(map.GetInt("fraction"), std::invalid_argument);
    EXPECT_THROW(map.GetDouble("word"), std::invalid_argument);
    // The stored text is "5;0". Reading the leading 5 and ignoring the rest would hide a wrong
    // type.
    EXPECT_THROW(map.GetFloat("points"), std::invalid_argument);
    EXPECT_THROW(map.GetLInt("word"), std::invalid_argument);
}

}  // namespace
}  // namespace bramblewick
