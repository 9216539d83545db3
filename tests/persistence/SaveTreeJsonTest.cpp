/*
 * Pins the JSON form of a save tree in both directions: ToJson must name the fields in a fixed
 * order, and FromJsonText and FromJson must read them back or say which member is wrong. Trees are
 * mostly compared through TreeText, that is, by the JSON they write. A default tree takes its
 * origin time from the wall clock, so tests that compare default trees hold a FixedWallClock for
 * their whole length. Wrong input must end in a SaveDataDecodeError at the step Json, while absent
 * and unknown members are accepted.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "persistence/SaveDataDecodeError.h"
#include "persistence/SaveTreeJson.h"
#include "tests/persistence/SaveTestSupport.h"

namespace bramblewick {
namespace {

using Json = nlohmann::ordered_json;
using test::FixedWallClock;
using test::RichTree;
using test::TreeText;

TEST(SaveTreeJsonTest, MembersAreTheFieldsInRecordOrder) {
    // The clock has to stand still before the tree is built, since `_gameOriginTimeStamp` below is
    // the time of construction.
    FixedWallClock clock(1700000000000.0);
    // The whole text is compared, so a renamed, added or reordered field fails here. A change to
    // it is a change to the save format.
    EXPECT_EQ(SaveTreeJson::ToJson(AllGameSaveData()).dump(),
              R"({"_gameSettings":{"_isSoundEnabled":true,"_isMusicEnabled":true,"_language":10},)"
              R"("_gameUserData":{"_gameOriginTimeStamp":1700000000000,"_gamePlayTime":0},)"
              R"("_gameSpecificData":{"_nextElementId":{"_nextId":0},)"
              R"("_mergeElementsRuntime":{"_playerLevel":0,"_elements":[]},"_arena":{"_currentCapacity":0},)"
              R"("_storeSaveData":{"_amountPurchases":[]},"_sofCurrency":{"_currentAmount":{"_value":0,"_level":0}},)"
              R"("_hardCurrency":{"_currentAmount":0},"_skilPoints":{"_currentAmount":0,"_unlockedSkillTreeNodes":[]},)"
              R"("_offlineEarningsSaveData":{"_lastSaveDataTimeStamp":0},)"
              R"("_miscUISaveData":{"_hasPendingSkillPointCheckOut":false,"_storeScrollerXNormalizedPosition":0.0,)"
              R"("_hasFinishedTutorial":false,"_hasFinishedGame":false}}})");
}

TEST(SaveTreeJsonTest, RoundTripsWithSevenDigitFloatsAndLargeNumbersAsObjects) {
    const AllGameSaveData tree = RichTree();
    const Json json = SaveTreeJson::ToJson(tree);
    const std::string text = json.dump();
    // One third as a float is about 0.33333334, and seven digits make it 0.3333333. The comma in
    // the pattern proves that no further digit follows.
    EXPECT_NE(text.find(R"("_storeScrollerXNormalizedPosition":0.3333333,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("_currentAmount":{"_value":999999999999999,"_level":5})"), std::string::npos);
    // Comparing texts matters here: 0.3333333 reads back as the neighbouring float, about
    // 0.33333331, which is not equal to the original but writes the same seven digits.
    EXPECT_EQ(TreeText(SaveTreeJson::FromJsonText(text)), TreeText(tree));
}

TEST(SaveTreeJsonTest, APurchaseLedgerIsWrittenOnlyWhenItHoldsPurchases) {
    AllGameSaveData tree;
    // An empty ledger leaves no member at all, so a save without purchases looks as it would
    // without this field.
    EXPECT_FALSE(SaveTreeJson::ToJson(tree).contains("_purchaseLedger"));
    // The largest unsigned 64-bit number. Passing through a signed integer or a double would
    // change it, so it shows that transaction numbers stay exact.
    tree._purchaseLedger.Add(18446744073709551615ull);
    const Json json = SaveTreeJson::ToJson(tree);
    EXPECT_EQ(json["_purchaseLedger"].dump(), R"({"_creditedTransactions":[18446744073709551615]})");
    EXPECT_EQ(SaveTreeJson::FromJson(json)._purchaseLedger._creditedTransactions,
              (std::vector<uint64_t>{18446744073709551615ull}));
    // A negative number must be refused; converted to unsigned, -1 would turn into the very number
    // credited above.
    EXPECT_THROW(SaveTreeJson::FromJson(Json::parse(R"({"_purchaseLedger":{"_creditedTransactions":[-1]}})")),
                 SaveDataDecodeError);
}

TEST(SaveTreeJsonTest, AbsentMembersKeepTheDefaults) {
    FixedWallClock clock(1700000000000.0);
    // Sparse at two depths: `_gameSettings` lacks its two switches, most records are absent, and
    // `_unknown` names no field. Nothing of this is damage.
    const AllGameSaveData tree = SaveTreeJson::FromJsonText(
        R"({"_gameSettings":{"_language":21},"_gameSpecificData":{"_hardCurrency":{"_currentAmount":5},"_unknown":1}})");
    // Built under the same stopped clock as the tree read above, so that the two origin times
    // agree.
    AllGameSaveData expected;
    expected._gameSettings._language = 21;
    expected._gameSpecificData._hardCurrency._currentAmount = 5;
    EXPECT_EQ(TreeText(tree), TreeText(expected));
}

TEST(SaveTreeJsonTest, MembersOfTheWrongKindNameTheirPath) {
    // Each text goes with a fragment its message must contain, mostly the path to the member and
    // the kind expected. Elements of a record list are named by index, as in `_elements[1]`, while
    // plain number lists show empty brackets. The limits are tested just past the edge:
    // -2147483649 is one below the smallest signed 32-bit integer, and 18446744073709551616 one
    // above the largest unsigned 64-bit one.
    const std::pair<const char*, const char*> cases[] = {
        {R"([1,2])", "member (root): expected an object"},
        {R"({"_gameSettings":{"_isSoundEnabled":1}})", "_gameSettings._isSoundEnabled: expected true or false"},
        {R"({"_gameSettings":{"_language":4294967296}})", "_gameSettings._language: out of range"},
        {R"({"_gameUserData":{"_gamePlayTime":-1}})", "_gameUserData._gamePlayTime: negative"},
        {R"({"_gameSpecificData":{"_mergeElementsRuntime":{"_elements":[{"_id":"x"}]}}})",
         "_gameSpecificData._mergeElementsRuntime._elements[0]._id"},
        {R"({"_gameSpecificData":{"_storeSaveData":{"_amountPurchases":{}}}})", "expected an array"},
        {R"({"_gameSpecificData":{"_storeSaveData":{"_amountPurchases":[1,"x"]}}})",
         "member _gameSpecificData._storeSaveData._amountPurchases[]: expected an integer"},
        {R"({"_gameSpecificData":{"_mergeElementsRuntime":{"_elements":[{},{"_type":true}]}}})",
         "member _gameSpecificData._mergeElementsRuntime._elements[1]._type: expected an integer"},
        {R"({"_gameSpecificData":{"_mergeElementsRuntime":{"_elements":[{},7]}}})",
         "member _gameSpecificData._mergeElementsRuntime._elements[1]: expected an object"},
        {R"({"_gameSpecificData":{"_sofCurrency":{"_currentAmount":7}}})",
         "_sofCurrency._currentAmount: expected an object"},
        {R"({"_gameSpecificData":{"_miscUISaveData":{"_storeScrollerXNormalizedPosition":-1e300}}})",
         "_storeScrollerXNormalizedPosition: out of range for a float"},
        // Numbers are of the kind a JSON tree gives them: -0 has a sign, a fraction or an
        // exponent makes a float, and an integer beyond 64 bits is one too.
        {R"({"_gameUserData":{"_gamePlayTime":-0}})",
         "member _gameUserData._gamePlayTime: negative value for an unsigned 64-bit integer"},
        {R"({"_gameUserData":{"_gamePlayTime":18446744073709551616}})",
         "member _gameUserData._gamePlayTime: expected an unsigned integer"},
        {R"({"_gameSettings":{"_language":1.0}})", "member _gameSettings._language: expected an integer"},
        {R"({"_gameSettings":{"_language":1e1}})", "member _gameSettings._language: expected an integer"},
        {R"({"_gameSettings":{"_language":-2147483649}})",
         "member _gameSettings._language: out of range for a signed 32-bit integer"},
        {R"({"_gameSettings":{"_language":null}})", "member _gameSettings._language: expected an integer"},
        // Of two members of one name the last counts, and a record replaces an earlier one whole.
        {R"({"_gameSettings":{"_language":21,"_language":"x"}})",
         "member _gameSettings._language: expected an integer"},
        {R"({"_gameSettings":"x","_gameSettings":{"_language":"y"}})",
         "member _gameSettings._language: expected an integer"},
        // Of several members of the wrong kind, the first in the order of the records and fields.
        {R"({"_gameUserData":{"_gamePlayTime":"x"},"_gameSettings":{"_language":"y"}})",
         "member _gameSettings._language: expected an integer"},
        {R"({"_gameSpecificData":{"_mergeElementsRuntime":{"_elements":[{"_id":-1,"_type":"x"},7]}}})",
         "member _gameSpecificData._mergeElementsRuntime._elements[0]._type: expected an integer"},
        // A text that is not JSON is refused as such, whatever its members hold.
        {R"({"_gameSettings":{"_language":"y"},"_x":tru})", "the tree is not valid JSON"},
    };
    // Several cases rule out throwing at the first wrong member: a later member of the same name
    // may replace it, a record earlier in the order may be wrong as well, and the text may yet
    // prove not to be JSON. In the last case the wrong `_language` comes first, and still the
    // broken "tru" decides the message.
    for (const auto& [text, expected] : cases) {
        try {
            SaveTreeJson::FromJsonText(text);
            ADD_FAILURE() << "read: " << text;
        } catch (const SaveDataDecodeError& e) {
            // Wrong members and broken text share one step, so just the message tells them apart.
            EXPECT_EQ(e.GetStep(), DecodeStep::Json);
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << text << " gave: " << e.what();
        }
    }
}

// JSON text holds no such numbers, but a tree may (another parser, a tree built in memory): a float
// that is not finite is damage in this form too.
TEST(SaveTreeJsonTest, FloatsThatAreNotFiniteAreDamage) {
    for (const double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()}) {
        // Starts from a complete default tree, so that the number set next is the one thing wrong
        // with it.
        Json json = SaveTreeJson::ToJson(AllGameSaveData());
        json["_gameSpecificData"]["_miscUISaveData"]["_storeScrollerXNormalizedPosition"] = value;
        try {
            // Goes in through FromJson, because the text form has no spelling for such numbers.
            SaveTreeJson::FromJson(json);
            ADD_FAILURE() << "read " << value;
        } catch (const SaveDataDecodeError& e) {
            EXPECT_EQ(e.GetStep(), DecodeStep::Json);
            // The tree is read as the JSON text it writes, where such a number is null.
            EXPECT_NE(std::string(e.what()).find("_storeScrollerXNormalizedPosition: expected a number"),
                      std::string::npos)
                << e.what();
        }
    }
    // And such a float is written as 0.
    AllGameSaveData tree;
    // Writing must not fail on a bad float in memory: it would cost the player the whole save for
    // a scroll position. The reader refuses null in this place, so 0 also keeps the file loadable.
    tree._gameSpecificData._miscUISaveData->_storeScrollerXNormalizedPosition = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(SaveTreeJson::ToJson(tree)["_gameSpecificData"]["_miscUISaveData"]["_storeScrollerXNormalizedPosition"], 0.0);
}

// Reading straight from the text gives what parsing it into a JSON tree first gave: the last of two
// members of one name counts, every number is read as its kind, and what JSON allows around the
// tree (a byte-order mark, blanks, a NUL byte ending the text) changes nothing.
TEST(SaveTreeJsonTest, TextsReadAsTheirJsonTreesDo) {
    // Needed for the whole loop: the tree read and the tree expected are built one after the
    // other, and their origin times must match.
    FixedWallClock clock(1700000000000.0);
    using Change = std::function<void(AllGameSaveData&)>;
    // A complete tree for the last two cases, which put a byte-order mark and blanks around it, or
    // a NUL byte and further text behind it.
    const std::string ended = R"({"_gameSettings":{"_language":21}})";
    // Each text goes with the change that turns a default tree into the one it must give. In the
    // repeated `_gameSettings` the second record replaces the first whole, so `_language` falls
    // back to 10 and the change touches just the music. Within one record the last value counts:
    // 5, then level 1, then 7 gives LInt(7, 1). A wrong "x" in a list that is replaced later does
    // no harm, and the escaped `_language` inside the unknown `_x` must not reach the settings.
    const std::pair<std::string, Change> cases[] = {
        {R"({"_gameSettings":{"_language":-0}})", [](AllGameSaveData& t) { t._gameSettings._language = 0; }},
        {R"({"_gameSettings":{"_language":-2147483648}})",
         [](AllGameSaveData& t) { t._gameSettings._language = std::numeric_limits<int32_t>::min(); }},
        {R"({"_gameUserData":{"_gamePlayTime":18446744073709551615}})",
         [](AllGameSaveData& t) { t._gameUserData._gamePlayTime = std::numeric_limits<uint64_t>::max(); }},
        {R"({"_gameSpecificData":{"_miscUISaveData":{"_storeScrollerXNormalizedPosition":25E-2}}})",
         [](AllGameSaveData& t) { t._gameSpecificData._miscUISaveData->_storeScrollerXNormalizedPosition = 0.25f; }},
        {R"({"_gameSpecificData":{"_miscUISaveData":{"_storeScrollerXNormalizedPosition":-1e-400,)"
         R"("_hasFinishedGame":true}}})",
         [](AllGameSaveData& t) {
             // Too small for a double: zero, with its sign.
             t._gameSpecificData._miscUISaveData->_storeScrollerXNormalizedPosition = -0.0f;
             // This field follows the tiny number in the text, so it shows that reading went on
             // past it.
             t._gameSpecificData._miscUISaveData->_hasFinishedGame = true;
         }},
        {R"({"_gameSettings":{"_language":"x","_language":21}})",
         [](AllGameSaveData& t) { t._gameSettings._language = 21; }},
        {R"({"_gameSettings":{"_language":21},"_gameSettings":{"_isMusicEnabled":false}})",
         [](AllGameSaveData& t) { t._gameSettings._isMusicEnabled = false; }},
        {R"({"_gameSpecificData":{"_storeSaveData":{"_amountPurchases":[1,"x"],"_amountPurchases":[2]}}})",
         [](AllGameSaveData& t) { t._gameSpecificData._storeSaveData._amountPurchases = {2}; }},
        {R"({"_gameSpecificData":{"_sofCurrency":{"_currentAmount":{"_value":5,"_level":1,"_value":7}}}})",
         [](AllGameSaveData& t) { t._gameSpecificData._sofCurrency._currentAmount = LInt(7, 1); }},
        {R"({"_gameSettings":{"_language":21,"_x":{"a":[1e308,"\ud83d\ude00",null,{"\u005flanguage":2}]}}})",
         [](AllGameSaveData& t) { t._gameSettings._language = 21; }},
        {R"({"\u005fgameSettings":{"_lang\u0075age":21}})",
         [](AllGameSaveData& t) { t._gameSettings._language = 21; }},
        {"\xEF\xBB\xBF " + ended + "\r\n", [](AllGameSaveData& t) { t._gameSettings._language = 21; }},
        {ended + std::string(1, '\0') + "not read", [](AllGameSaveData& t) { t._gameSettings._language = 21; }},
    };
    for (const auto& [text, change] : cases) {
        // A fresh default tree in each round, so that one case's change does not carry over into
        // the next.
        AllGameSaveData expected;
        change(expected);
        EXPECT_EQ(TreeText(SaveTreeJson::FromJsonText(text)), TreeText(expected)) << text;
    }
}

}  // namespace
}  // namespace bramblewick
