#include <gtest/gtest.h>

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
    FixedWallClock clock(1700000000000.0);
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
    EXPECT_NE(text.find(R"("_storeScrollerXNormalizedPosition":0.3333333,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("_currentAmount":{"_value":999999999999999,"_level":5})"), std::string::npos);
    EXPECT_EQ(TreeText(SaveTreeJson::FromJson(Json::parse(text))), TreeText(tree));
}

TEST(SaveTreeJsonTest, APurchaseLedgerIsWrittenOnlyWhenItHoldsPurchases) {
    AllGameSaveData tree;
    EXPECT_FALSE(SaveTreeJson::ToJson(tree).contains("_purchaseLedger"));
    tree._purchaseLedger.Add(18446744073709551615ull);
    const Json json = SaveTreeJson::ToJson(tree);
    EXPECT_EQ(json["_purchaseLedger"].dump(), R"({"_creditedTransactions":[18446744073709551615]})");
    EXPECT_EQ(SaveTreeJson::FromJson(json)._purchaseLedger._creditedTransactions,
              (std::vector<uint64_t>{18446744073709551615ull}));
    EXPECT_THROW(SaveTreeJson::FromJson(Json::parse(R"({"_purchaseLedger":{"_creditedTransactions":[-1]}})")),
                 SaveDataDecodeError);
}

TEST(SaveTreeJsonTest, AbsentMembersKeepTheDefaults) {
    FixedWallClock clock(1700000000000.0);
    const AllGameSaveData tree = SaveTreeJson::FromJson(Json::parse(
        R"({"_gameSettings":{"_language":21},"_gameSpecificData":{"_hardCurrency":{"_currentAmount":5},"_unknown":1}})"));
    AllGameSaveData expected;
    expected._gameSettings._language = 21;
    expected._gameSpecificData._hardCurrency._currentAmount = 5;
    EXPECT_EQ(TreeText(tree), TreeText(expected));
}

TEST(SaveTreeJsonTest, MembersOfTheWrongKindNameTheirPath) {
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
    };
    for (const auto& [text, expected] : cases) {
        try {
            SaveTreeJson::FromJson(Json::parse(text));
            ADD_FAILURE() << "read: " << text;
        } catch (const SaveDataDecodeError& e) {
            EXPECT_EQ(e.GetStep(), DecodeStep::Json);
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << text << " gave: " << e.what();
        }
    }
}

}  // namespace
}  // namespace bramblewick
