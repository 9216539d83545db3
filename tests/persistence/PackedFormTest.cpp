/*
 * Checks the packed save text by turning trees into text with Pack, reading it back with Unpack
 * and comparing the two trees as TreeText. A packed tree is one run of values split by |, in a
 * fixed order and without names, and a large number takes a single place as amount;level. Position
 * alone says what a value means, so many texts here are the 19 values of an empty tree with one of
 * them changed. A list puts its count in front of its entries and shifts all that follows. The
 * number parsing and formatting of DataValueText is also tested directly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdint>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>

#include "persistence/DataPacker.h"
#include "persistence/DataValueText.h"
#include "persistence/SaveDataDecodeError.h"
#include "tests/persistence/SaveTestSupport.h"

namespace bramblewick {
namespace {

using test::FixedWallClock;
using test::RichTree;
using test::TreeText;

TEST(PackedFormTest, NewTreePacksToTheNineteenValuesOfTheWorkedExample) {
    // The clock is fixed before the tree is made because its time comes out as the fourth value;
    // with the real time the expected text would differ from run to run.
    FixedWallClock clock(1700000000000.0);
    const AllGameSaveData tree;
    const std::string packed = DataPacker::Pack(tree);
    EXPECT_EQ(packed, "1|1|10|1700000000000|0|0|0|0|0|0|0;0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(TreeText(DataPacker::Unpack(packed)), TreeText(tree));
}

TEST(PackedFormTest, WarehouseRecordPacksSlotsInOrderWithEmptySlotsAtTheirDefaults) {
    FixedWallClock clock(1700000000000.0);
    AllGameSaveData tree;
    auto& merge = tree._gameSpecificData._mergeElementsRuntime;
    merge._playerLevel = 3;
    MergeElementRuntimeSaveData element;
    element._type = 0;
    element._id = 12;
    element._descriptorLevel = 3;
    element._currentState = 6;
    merge._elements = {element, MergeElementRuntimeSaveData{}};
    // The level 3 stands seventh and the slot count 2 eighth, followed by four values per slot:
    // 0|12|3|6 for the filled one and 0|0|-1|-1 for the default one. An empty slot is written in
    // full, so the position of a slot in the text is its index in the list.
    EXPECT_EQ(DataPacker::Pack(tree), "1|1|10|1700000000000|0|0|3|2|0|12|3|6|0|0|-1|-1|0|0|0;0|0|0|0|0|0|0|0|0");
}

TEST(PackedFormTest, RichTreeRoundTripsAndExtraValuesAreIgnored) {
    const AllGameSaveData tree = RichTree();
    const std::string packed = DataPacker::Pack(tree);
    // The level follows the amount after a semicolon, so a large number does not add a second
    // value to the run.
    EXPECT_NE(packed.find("|999999999999999;5|"), std::string::npos);
    EXPECT_NE(packed.find("|0.3333333|"), std::string::npos);
    EXPECT_EQ(TreeText(DataPacker::Unpack(packed)), TreeText(tree));
    // A tail behind the last record may even be text that is no number: it neither fails nor
    // changes the tree.
    EXPECT_EQ(TreeText(DataPacker::Unpack(packed + "|5|junk|")), TreeText(tree));
}

TEST(PackedFormTest, APurchaseLedgerFollowsTheLastRecordOnlyWhenItHoldsPurchases) {
    FixedWallClock clock(1700000000000.0);
    const std::string plain = "1|1|10|1700000000000|0|0|0|0|0|0|0;0|0|0|0|0|0|0|0|0";
    // The tag is read from DataPacker, so the expected texts follow if its value changes.
    const std::string tag = std::to_string(DataPacker::PURCHASE_LEDGER_TAG);
    AllGameSaveData tree;
    EXPECT_EQ(DataPacker::Pack(tree), plain);
    // The largest unsigned 64-bit number would not survive a detour through a double. The smaller
    // 7 added after it shows that the ledger keeps the order of adding and does not sort.
    tree._purchaseLedger.Add(18446744073709551615ull);
    tree._purchaseLedger.Add(7);
    const std::string packed = DataPacker::Pack(tree);
    EXPECT_EQ(packed, plain + "|" + tag + "|2|18446744073709551615|7");
    EXPECT_EQ(DataPacker::Unpack(packed)._purchaseLedger._creditedTransactions,
              (std::vector<uint64_t>{18446744073709551615ull, 7}));
    // A save of an earlier version has no ledger, and values after the last record that are not one
    // are still ignored.
    for (const std::string& text : {plain, plain + "|5|junk|", plain + "|" + tag + "x|1|2"}) {
        // With an x behind it the value is no longer the tag, so the 1|2 that follows must not be
        // taken for a count and one transaction.
        EXPECT_TRUE(DataPacker::Unpack(text)._purchaseLedger._creditedTransactions.empty()) << text;
    }
    // Once the tag matches, the tail is no longer ignored: a count of 3 with one value behind it
    // is damage and has to fail.
    EXPECT_THROW(DataPacker::Unpack(plain + "|" + tag + "|3|1"), SaveDataDecodeError);
}

TEST(PackedFormTest, ReadsWhatOtherWritersProduce) {
    // Booleans are any integer, integers may carry blanks and a sign, floats a decimal comma.
    const AllGameSaveData tree = DataPacker::Unpack("2|-1| +14 |1|2|3| -1 |0|0|0|0;0|0|0|0|0|0|0,25|0|0");
    // Both 2 and -1 count as true, so a reader that compared with 1 would fail here.
    EXPECT_TRUE(tree._gameSettings._isSoundEnabled);
    EXPECT_TRUE(tree._gameSettings._isMusicEnabled);
    EXPECT_EQ(tree._gameSettings._language, 14);
    EXPECT_EQ(tree._gameSpecificData._mergeElementsRuntime._playerLevel, -1);
    EXPECT_TRUE(tree._gameSpecificData._mergeElementsRuntime._elements.empty());
    // The comma is a decimal point and not a separator: 0,25 stays one value, the seventeenth.
    EXPECT_FLOAT_EQ(tree._gameSpecificData._miscUISaveData->_storeScrollerXNormalizedPosition, 0.25f);
    // The level of a large number is such an integer too.
    const std::pair<const char*, LInt> amounts[] = {{"5; 0", LInt(5)}, {"5;+0", LInt(5)}, {"5;-0 ", LInt(5)},
                                                    {"7;\t+2", LInt(7, 2)}};
    for (const auto& [amount, expected] : amounts) {
        // The amount becomes value 11, behind ten plain values and in front of the last eight.
        const AllGameSaveData other = DataPacker::Unpack(std::string("1|1|10|0|0|0|0|0|0|0|") + amount + "|0|0|0|0|0|0|0|0");
        EXPECT_TRUE(other._gameSpecificData._sofCurrency._currentAmount == expected) << amount;
    }
}

TEST(PackedFormTest, DamagedTextsFailWithTheValueAndFieldNamed) {
    struct Case {
        const char* text;
        const char* expectedInMessage;
    };
    // Messages count values from 1, and amount;level counts as one, which makes the currency value
    // 11 and the scroller position value 17. The slot count is value 8: a count of 3 needs 3 times
    // 4, so 12 values, while only 11 follow it. Checking a count against what is left keeps a
    // number such as 2147483647 from being used as a size.
    const Case cases[] = {
        {"", "value 1 (_isSoundEnabled)"},
        {"1|1|10|1700000000000", "ends before value 5 (_gamePlayTime)"},
        {"1|1|ten|0|0|0|0|0|0|0|0;0|0|0|0|0|0|0|0|0", "value 3 (_language)"},
        {"1|1|10|-5|0|0|0|0|0|0|0;0|0|0|0|0|0|0|0|0", "value 4 (_gameOriginTimeStamp)"},
        {"1|1|99999999999|0|0|0|0|0|0|0|0;0|0|0|0|0|0|0|0|0", "out of range"},
        // Counts that cannot be: negative, or more entries than values are left.
        {"1|1|10|0|0|0|0|-1|0|0|0;0|0|0|0|0|0|0|0|0", "negative count"},
        {"1|1|10|0|0|0|0|2147483647|0|0|0;0|0|0|0|0|0|0|0|0", "count 2147483647"},
        {"1|1|10|0|0|0|0|3|0|1|0|5|0|0|0|0|0|0|0", "count 3 needs 12 values, only 11 left"},
        {"1|1|10|0|0|0|0|0|0|1000000000|0;0|0|0|0|0|0|0|0|0", "_amountPurchases"},
        {"1|1|10|0|0|0|0|0|0|0|0;x|0|0|0|0|0|0|0|0", "value 11 (_currentAmount)"},
        {"1|1|10|0|0|0|0|0|0|0|0;0|0|0|0|0|0|0.5.5|0|0", "_storeScrollerXNormalizedPosition"},
        // Floats that are not finite: the text parses, but no writer makes it.
        {"1|1|10|0|0|0|0|0|0|0|0;0|0|0|0|0|0|nan|0|0", "value 17 (_storeScrollerXNormalizedPosition) \"nan\": not a finite float"},
        {"1|1|10|0|0|0|0|0|0|0|0;0|0|0|0|0|0|-NaN|0|0", "not a finite float"},
        {"1|1|10|0|0|0|0|0|0|0|0;0|0|0|0|0|0|nan(7)|0|0", "not a finite float"},
        {"1|1|10|0|0|0|0|0|0|0|0;0|0|0|0|0|0| inf|0|0", "not a finite float"},
        {"1|1|10|0|0|0|0|0|0|0|0;0|0|0|0|0|0|+infinity|0|0", "not a finite float"},
        {"1|1|10|0|0|0|0|0|0|0|0;0|0|0|0|0|0|-INF|0|0", "not a finite float"},
        {"1|1|10|0|0|0|0|0|0|0|0;0|0|0|0|0|0|1e39|0|0", "out of range for a float"},
    };
    for (const Case& c : cases) {
        // A try block gives access to the step and the message. An exception of another type is
        // not caught here and ends the test with the remaining cases unrun.
        try {
            DataPacker::Unpack(c.text);
            ADD_FAILURE() << "unpacked: " << c.text;
        } catch (const SaveDataDecodeError& e) {
            EXPECT_EQ(e.GetStep(), DecodeStep::Unpacking) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.expectedInMessage), std::string::npos)
                << c.text << " gave: " << e.what();
        }
    }
}

// A float that is not finite has no text that reads back, so it is written as the start, 0, as
// the JSON form writes it.
TEST(PackedFormTest, FloatsThatAreNotFiniteAreWrittenAsZero) {
    for (const float value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()}) {
        AllGameSaveData tree = RichTree();
        tree._gameSpecificData._miscUISaveData->_storeScrollerXNormalizedPosition = value;
        const std::string packed = DataPacker::Pack(tree);
        const AllGameSaveData back = DataPacker::Unpack(packed);
        EXPECT_EQ(back._gameSpecificData._miscUISaveData->_storeScrollerXNormalizedPosition, 0.0f) << packed;
        // The same tree with a real 0 must give the same text, so the replacement changes that
        // value and no other.
        tree._gameSpecificData._miscUISaveData->_storeScrollerXNormalizedPosition = 0.0f;
        EXPECT_EQ(packed, DataPacker::Pack(tree));
    }
}

TEST(PackedFormTest, WholeNumbersReadUpToTheLimitsOfTheirType) {
    const std::pair<const char*, int32_t> signedCases[] = {
        {"0", 0}, {"007", 7}, {"999999999", 999999999}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"+12", 12}, {" 12\t", 12}, {"-0", 0}};
    for (const auto& [text, value] : signedCases) EXPECT_EQ(DataValueText::ParseInt32(text), value) << text;
    // The nineteen nines lie above the signed 64-bit limit but below the unsigned one. A minus
    // sign is accepted as long as the value is 0.
    const std::pair<const char*, uint64_t> unsignedCases[] = {
        {"1700000000123", 1700000000123ULL}, {"9999999999999999999", 9999999999999999999ULL},
        {"18446744073709551615", UINT64_MAX}, {" 5", 5}, {"-0", 0}};
    for (const auto& [text, value] : unsignedCases) EXPECT_EQ(DataValueText::ParseUInt64(text), value) << text;
    // One past either limit has to fail and not wrap, or 2147483648 would come out negative. The
    // rest show that the text must be one decimal number with at most one sign and no blank
    // between digits.
    for (const char* bad : {"", "2147483648", "-2147483649", "1x", "x1", "1 2", "--1", "+-1", "0x10"}) {
        EXPECT_THROW(DataValueText::ParseInt32(bad), std::invalid_argument) << bad;
    }
    // The first is one past the largest value and would wrap to 0.
    for (const char* bad : {"18446744073709551616", "-1", "1.5", "+"}) {
        EXPECT_THROW(DataValueText::ParseUInt64(bad), std::invalid_argument) << bad;
    }
}

TEST(PackedFormTest, FloatsUseTheGeneralFormatWithSevenDigits) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},     {1.0f, "1"},
        {0.25f, "0.25"}, {1.0f / 3.0f, "0.3333333"},
        {0.1f, "0.1"},   {123456789.0f, "1.234568e+08"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(DataValueText::FormatFloat(value), text);
        // It is the text that is stable, not the number: 123456789 is written as 1.234568e+08,
        // which reads back as 123456800 and is then written the same way again.
        EXPECT_EQ(DataValueText::FormatFloat(DataValueText::ParseFloat(text)), text);
    }
}

// A comma-decimal locale, as on a German or French device.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(PackedFormTest, WritingIgnoresTheMachinesLocale) {
    // The locale takes ownership of the facet, so nothing deletes it here. A locale built from a
    // facet has no name, and making it global leaves the C library's locale as it was, which is
    // why that one is set separately.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // The C library's locale too, where the machine has such a locale installed.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // The loop stops at the first name the machine knows. If it knows none, the test still runs,
    // with the comma in the C++ locale alone.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) break;
    }
    AllGameSaveData tree = RichTree();
    tree._gameSpecificData._miscUISaveData->_storeScrollerXNormalizedPosition = 0.25f;
    const std::string packed = DataPacker::Pack(tree);
    // Both locales are put back before the checks, so that a failed check cannot leave the comma
    // to later tests. The old C name was copied into a string because later setlocale calls may
    // overwrite the text it returned.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);
    EXPECT_NE(packed.find("|0.25|"), std::string::npos) << packed;
    EXPECT_EQ(packed.find(','), std::string::npos);
}

}  // namespace
}  // namespace bramblewick
