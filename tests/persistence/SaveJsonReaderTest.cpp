/*
 * Holds the save reader to the behaviour of nlohmann-json, using that library itself as the
 * reference instead of a hand-written list of verdicts. One test compares which texts are refused,
 * one compares how string escapes decode, and the last pins the wording and position in an error
 * message. Texts go in through SaveTreeJson::FromJsonText and, for strings, through
 * PackageSaveDataFormatter::ReadBase.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "persistence/PackageSaveData.h"
#include "persistence/SaveDataDecodeError.h"
#include "persistence/SaveTreeJson.h"

namespace bramblewick {
namespace {

// Saves were read with nlohmann-json before, so what it parses and what it refuses is what a save
// may hold. These are the texts where JSON readers tend to differ.
TEST(SaveJsonReaderTest, RefusesExactlyTheTextsNlohmannJsonRefuses) {
    using namespace std::string_literals;
    // Texts with a NUL byte carry the s suffix, which keeps their full length; as plain literals
    // they would end at that byte.
    const std::string texts[] = {
        "{}", " \t\r\n{} \n", "", " ", "\"a text\"", "[1,2]", "{\"a\":{\"b\":[{}, [], \"\", 0]}}",
        // A byte-order mark at the start only; a NUL byte outside a string ends the text.
        "\xEF\xBB\xBF{}", "\xEF\xBB{}", "\xEF{}", "\xEF\xBB\xBF\xEF\xBB\xBF{}", " \xEF\xBB\xBF{}", "{}\0garbage"s,
        "{\0}"s, "{\"a\":1\0}"s, "{\"a\":\"x\0y\"}"s, "\0{}"s,
        // Structure.
        "{\"a\":1,}", "[1,]", "{,}", "{\"a\" 1}", "{\"a\":1 \"b\":2}", "{\"a\"}", "{1:2}", "{'a':1}", "{\"a\":1}}",
        "{\"a\":1}]", "{\"a\":[1 2]}", "{\"a\":[1,,2]}", "{\"a\":1} x", "{\"a\":1}{}", "{",
        // Words.
        "{\"a\":true}", "{\"a\":tru}", "{\"a\":nul}", "{\"a\":falsey}", "{\"a\":True}", "{\"a\":NaN}",
        "{\"a\":Infinity}",
        // Numbers.
        "{\"a\":-0}", "{\"a\":01}", "{\"a\":-01}", "{\"a\":-}", "{\"a\":1.}", "{\"a\":.5}", "{\"a\":+1}", "{\"a\":1e}",
        "{\"a\":1e+}", "{\"a\":1E+2}", "{\"a\":0x10}", "{\"a\":1e400}", "{\"a\":-1e400}", "{\"a\":1e-400}",
        "{\"a\":1.7976931348623157e308}", "{\"a\":1.7976931348623159e308}", "{\"a\":18446744073709551616}",
        "{\"a\":-9223372036854775809}", "{\"a\":" + std::string(400, '9') + "}",
        "{\"a\":0." + std::string(400, '0') + "1}", "{\"a\":1e99999999999999999999}",
        // Escapes and UTF-8.
        R"({"a":"\ud83d\ude00"})", R"({"a":"\udc00"})", R"({"a":"\ud800"})", R"({"a":"\ud800\u0041"})",
        R"({"a":"\u00E9"})", R"({"a":"\u00"})", R"({"a":"\uZZZZ"})", R"({"a":"\x"})", R"({"a":"\/\b\f\n\r\t"})",
        R"({"a":"\u0000"})", "{\"a\":\"\xC3\xA9\"}", "{\"a\":\"\xC3\"}", "{\"a\":\"\xC0\xAF\"}",
        "{\"a\":\"\xE0\x80\xAF\"}", "{\"a\":\"\xED\xA0\x80\"}", "{\"a\":\"\xF0\x9F\x98\x80\"}",
        "{\"a\":\"\xF4\x90\x80\x80\"}", "{\"a\":\"\xFF\"}",
        "{\"a\":\"\x01\"}", "{\"a\":\"\x7F\"}", "{\"a\":\"\t\"}", "{\"a\":\"abc}", "{\"\xC3\xA9\":1}",
        R"({"\u0061":1})",
    };
    for (const std::string& text : texts) {
        // An exception alone proves nothing: "[1,2]" is valid JSON and still throws, because the
        // root is no object. Only the message about invalid JSON counts as a refusal of the text,
        // and both kinds carry the step Json.
        bool refusedAsJson = false;
        try {
            SaveTreeJson::FromJsonText(text);
        } catch (const SaveDataDecodeError& e) {
            EXPECT_EQ(e.GetStep(), DecodeStep::Json);
            refusedAsJson = std::string(e.what()).find("the tree is not valid JSON (") != std::string::npos;
        }
        EXPECT_EQ(refusedAsJson, !nlohmann::json::accept(text)) << text;
    }
}

TEST(SaveJsonReaderTest, StringsDecodeAsNlohmannJsonDecodesThem) {
    // JSON literals with their own quotes, ready to be set into a text as a value.
    const char* const strings[] = {
        R"("")", R"("plain")", R"("\"\\\/\b\f\n\r\t")", R"("\u0041\u00e9\u20AC")", R"("\ud83d\ude00 \uD834\uDD1E")",
        R"("a\u0000b")", "\"\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80\"", R"("x\u005c")",
    };
    for (const char* literal : strings) {
        const std::string package = std::string(R"({"email":)") + literal + "}";
        EXPECT_EQ(PackageSaveDataFormatter::ReadBase(package).email, nlohmann::json::parse(literal).get<std::string>())
            << literal;
    }
    // A name counts by what it decodes to.
    EXPECT_EQ(PackageSaveDataFormatter::ReadBase(R"({"\u0065mail":"a@b.c","enconding\u0054ype":3})").encondingType, 3u);
}

TEST(SaveJsonReaderTest, RefusalsSayWhereInTheText) {
    try {
        // On the third line the name fills columns 5 to 15, the digit stands at 18 and the point
        // at 19. Column 20 is therefore the brace found where a digit had to follow.
        SaveTreeJson::FromJsonText("{\n  \"_gameSettings\": {\n    \"_language\": 1.}}", "the save data");
        ADD_FAILURE() << "read";
    } catch (const SaveDataDecodeError& e) {
        EXPECT_STREQ(e.what(),
                     "JSON: the save data is not valid JSON (a number without digits after its point at line 3, "
                     "column 20)");
    }
}

}  // namespace
}  // namespace bramblewick
