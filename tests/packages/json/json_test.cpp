#include "json/json.h"

#include <gtest/gtest.h>
#include <limits>

namespace qorvi {
namespace {

TEST(Json, KeepsKeyOrderAndNumberKinds) {
  Json j = Json::object();
  j["z"] = 1;
  j["a"] = 100.0;
  j["m"] = "价";
  EXPECT_EQ(json::dump(j), R"({"z":1,"a":100.0,"m":"价"})");
  auto back = json::parse(json::toBytes(j));
  ASSERT_TRUE(back);
  EXPECT_TRUE((*back)["z"].is_number_integer());
  EXPECT_TRUE((*back)["a"].is_number_float());
  EXPECT_EQ(json::dump(*back), json::dump(j));
}

TEST(Json, NonFiniteRealsBecomeNull) {
  Json j = Json::array({std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), 0.1});
  EXPECT_EQ(json::dump(j), "[null,null,null,0.1]");
}

TEST(Json, RejectsBrokenTextWithoutThrowing) {
  for (const char* text : {"", "{", "[1,]", "{\"a\":1} trailing", "\xff"}) {
    EXPECT_FALSE(json::parse(QByteArrayView(text))) << text;
  }
}

// Text nested deeper than any real document is refused before it is read,
// however it is spelt; brackets inside strings do not count.
TEST(Json, RefusesNestingDeeperThanTheLimit) {
  const auto nested = [](int depth, const std::string& open, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += "1";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  EXPECT_TRUE(json::parse(nested(json::kMaxDepth, "[", "]")));
  EXPECT_FALSE(json::parse(nested(json::kMaxDepth + 1, "[", "]")));
  EXPECT_FALSE(json::parse(nested(200000, "{\"a\":", "}")));
  EXPECT_FALSE(json::parse(nested(200000, "[", "")));  // never closed
  const std::string brackets(100000, '[');
  const auto inString = json::parse("{\"a\":\"" + brackets + "\\\"\"}");
  ASSERT_TRUE(inString);
  EXPECT_EQ((*inString)["a"].get<std::string>().size(), brackets.size() + 1);
}

TEST(Json, InvalidUtf8IsReplacedNotThrown) {
  Json j = std::string("a\xff" "b");
  EXPECT_NO_THROW((void)json::dump(j));
}

}  // namespace
}  // namespace qorvi
