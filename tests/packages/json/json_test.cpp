#include "json/json.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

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

// The same tree: kinds compared too (a positive integer is unsigned, a
// negative one signed), keys in the same order.
bool sameTree(const Json& a, const Json& b) {
  if (a.type() != b.type()) {
    return false;
  }
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    auto ib = b.begin();
    for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib) {
      if (ia.key() != ib.key() || !sameTree(ia.value(), ib.value())) return false;
    }
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!sameTree(a[i], b[i])) return false;
    }
    return true;
  }
  return a == b;
}

// Every text reads as the general parser reads it, whichever road it takes.
TEST(Json, ReadsEveryTextAsTheGeneralParser) {
  const std::string deep = std::string(512, '[') + std::string(512, ']');
  const char* const texts[] = {
      R"({"time":1700000000000,"id":"n-1","title":"停牌公告","extras":{"showType":"2","n":-42}})",
      R"([0, -1, 1, 999999999999999999, 1000000000000000000, 18446744073709551615, 18446744073709551616])",
      R"([-999999999999999999, -9223372036854775808, -0, 01, 1.5, 1e3, 1E3, -, 2., .5])",
      R"([0.1, -0.0, 0.0, 0e0, -0.5, 320.21, 1.7976931348623157e308, 2.2250738585072014e-308, 4.9e-324, 1e-400])",
      R"([123456789012345678901234567890.5, 0.30000000000000004, 1e+2, 1e-2, 1.5E+10, 00.5, 1.e3, 1e, 1e+, 0x1])",
      R"([1e400, -1e400, 01.5, -01.5, 1.5.5])",
      R"({"a":1,"b":2,"a":3})",
      R"({"s":"tab\tquote\"slash\\\/uni\u00e9\ud83d\ude00"})",
      R"(  {"x" : [ true , false , null ] }  )",
      "\xEF\xBB\xBF{\"bom\":1}",
      R"("top")", "17", "-17", "true", "nul", "truex", "[1 2]", "{\"a\" 1}", "{,}", "[,]", "{\"a\":1,}",
      "\"ctl\x01\"", "\"del\x7f\"", "\"nbsp\xC2\xA0\"", "\"overlong\xC0\xAF\"", "\"\xE0\x9F\x80\"", "\"\xE0\xA0\x80\"",
      "\"\xED\xA0\x80\"", "\"\xED\x9F\xBF\"", "\"\xF0\x90\x80\x80\"", "\"\xF0\x8F\xBF\xBF\"", "\"\xF4\x8F\xBF\xBF\"",
      "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"", "\"cut\xE4\xB8\"", "\"\xE4\xB8", "\"\x80\"",
      "[\"a\",\n\r\t1]", "[\"a\"\f]", "{\"a\":[{}, [], {\"b\":{}}]}", "", " ", "[\"unterminated]",
  };
  std::vector<std::string> cases(std::begin(texts), std::end(texts));
  cases.push_back(deep);
  cases.push_back("[" + deep + "]");
  cases.push_back(std::string("[1]\0", 4));
  for (const std::string& text : cases) {
    const Json reference = Json::parse(text, nullptr, false);
    const std::optional<Json> read = json::parse(text);
    const bool tooDeep = text.size() > 1024;
    if (reference.is_discarded() || tooDeep) {
      EXPECT_FALSE(read) << text;
    } else {
      ASSERT_TRUE(read) << text;
      EXPECT_TRUE(sameTree(*read, reference)) << text << " read as " << json::dump(*read);
    }
  }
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
