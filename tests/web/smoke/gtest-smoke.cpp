// GoogleTest and the nlohmann-json headers of the WebAssembly prefix, run under Node: the test
// programs of the browser build are built this way (with -fexceptions, without which a thrown
// exception aborts the program instead of reaching EXPECT_THROW).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace {

TEST(WebPrefix, ExpectThrowSeesAThrownException) {
  EXPECT_THROW(throw std::runtime_error("expected"), std::runtime_error);
  EXPECT_NO_THROW((void)std::stoi("42"));
  EXPECT_THROW((void)std::stoi("no number"), std::invalid_argument);
}

TEST(WebPrefix, JsonParsesAndRejects) {
  const auto doc = nlohmann::json::parse(R"({"name":"Bramblewick","levels":[1,2,3],"ratio":0.25})");
  EXPECT_EQ(doc.at("name").get<std::string>(), "Bramblewick");
  EXPECT_EQ(doc.at("levels").at(2).get<int>(), 3);
  EXPECT_DOUBLE_EQ(doc.at("ratio").get<double>(), 0.25);
  EXPECT_EQ(doc.dump(), R"({"levels":[1,2,3],"name":"Bramblewick","ratio":0.25})");
  EXPECT_THROW((void)nlohmann::json::parse(R"({"name":)"), nlohmann::json::parse_error);
}

}  // namespace
