#include "json/json.h"
#include "json/sax_parse.h"

#include <gtest/gtest.h>
#include <chrono>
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

// Texts for both roads of reading: plain ones, escapes, numbers at every
// edge, broken UTF-8 and broken syntax, deep nesting.
std::vector<std::string> textCorpus() {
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
      // Nested objects on the general road (an escape sends them there).
      R"({"env":{"a":{"b":1,"c":"x\t"},"d":{"e":[1,{"f":{}}]}},"hosts":{"x":"y","x":"z"}})",
  };
  std::vector<std::string> cases(std::begin(texts), std::end(texts));
  cases.push_back(deep);
  cases.push_back("[" + deep + "]");
  cases.push_back(std::string("[1]\0", 4));
  std::string objects;
  for (int i = 0; i < 40; ++i) objects += "{\"k" + std::to_string(i) + "\":1,\"n\":";
  objects += "\"\\u0041\"" + std::string(40, '}');
  cases.push_back(objects);
  return cases;
}

// Every text reads as the general parser reads it, whichever road it takes.
TEST(Json, ReadsEveryTextAsTheGeneralParser) {
  const std::vector<std::string> cases = textCorpus();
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

// The events as text, one line each.
template <class Base>
class Record : public Base {
public:
  using typename Base::binary_t;
  using typename Base::number_float_t;
  using typename Base::number_integer_t;
  using typename Base::number_unsigned_t;
  using typename Base::string_t;

  std::string events;

  bool null() override { return add("null"); }
  bool boolean(bool v) override { return add(v ? "true" : "false"); }
  bool number_integer(number_integer_t v) override { return add("i " + std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override { return add("u " + std::to_string(v)); }
  bool number_float(number_float_t v, const string_t& raw) override {
    return add("f " + json::dump(Json(v)) + " " + raw);
  }
  bool string(string_t& v) override { return add("s " + v); }
  bool binary(binary_t&) override { return add("binary"); }
  bool start_object(std::size_t) override { return add("{"); }
  bool key(string_t& v) override { return add("k " + v); }
  bool end_object() override { return add("}"); }
  bool start_array(std::size_t) override { return add("["); }
  bool end_array() override { return add("]"); }
  bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& e) override {
    add("error at " + std::to_string(at) + ": " + e.what());
    return false;
  }

protected:
  bool add(const std::string& line) {
    events += line;
    events += '\n';
    return true;
  }
};

using EventRecord = Record<nlohmann::json_sax<Json>>;

// The same record taking texts as views where the reader offers them.
class ViewRecord final : public Record<json::ViewSax> {
public:
  bool stringView(std::string_view v) override { return add("s " + std::string(v)); }
  bool keyView(std::string_view v) override { return add("k " + std::string(v)); }
};

// A reader of events sees what the general parser gives, on whichever road:
// after a give-up it starts over and gets the general parser's events,
// errors included.
TEST(Json, SaxParseGivesTheGeneralParsersEvents) {
  std::vector<std::string> cases = textCorpus();
  cases.push_back(R"({"layer":{"a":{"code":"A","n":1.25,"x":[1,{"y":null}]},"b":"\u00e9"}})");
  for (const std::string& text : cases) {
    EventRecord general;
    const bool generalRead = Json::sax_parse(text.begin(), text.end(), &general);
    const auto check = [&](auto& read) {
      int restarts = 0;
      const bool saxRead = json::saxParse(QByteArrayView(text.data(), qsizetype(text.size())), read, [&] {
        read.events.clear();
        ++restarts;
      });
      EXPECT_EQ(saxRead, generalRead) << text;
      EXPECT_EQ(read.events, general.events) << text;
      EXPECT_LE(restarts, 1);
    };
    EventRecord copies;
    check(copies);
    ViewRecord views;
    check(views);
  }
  // The plain case takes one road.
  EventRecord plain;
  int restarts = 0;
  EXPECT_TRUE(json::saxParse(R"({"a":[1,-2,"x",true,null,0.5]})", plain, [&] { ++restarts; }));
  EXPECT_EQ(restarts, 0);
}

// Objects with many keys, read by both roads (an escape sends the text to the
// general parser): every key in the order first written, a repeated one
// taking the later value in its first place, whether it repeats among the
// first few keys or far past them.
TEST(Json, ObjectsOfManyKeysKeepOrderAndTakeTheLaterValueOfARepeat) {
  const auto text = [](int keys, bool escaped) {
    std::string t = "{";
    for (int i = 0; i < keys; ++i) t += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // Repeats of an early and a late key, then one more new key.
    t += "\"k3\":-3,\"k" + std::to_string(keys - 2) + "\":-2,";
    t += escaped ? "\"last\\u0021\":\"x\\ty\"}" : "\"last!\":\"xy\"}";
    return t;
  };
  for (const int keys : {5, 15, 16, 17, 31, 32, 33, 2000, 100000}) {
    for (const bool escaped : {false, true}) {
      SCOPED_TRACE(testing::Message() << keys << " keys" << (escaped ? ", escaped" : ""));
      const std::string t = text(keys, escaped);
      // Linear in the keys: bench/json reads 100,000 against an array of the
      // same values (a quadratic reading shows there, not in a timed test).
      const std::optional<Json> read = json::parse(t);
      ASSERT_TRUE(read);
      ASSERT_EQ(read->size(), static_cast<size_t>(keys) + 1);
      int i = 0;
      for (auto it = read->begin(); it != read->end(); ++it, ++i) {
        if (i == keys) {
          EXPECT_EQ(it.key(), "last!");
          break;
        }
        ASSERT_EQ(it.key(), "k" + std::to_string(i));
        const int expected = i == keys - 2 ? -2 : i == 3 ? -3 : i;
        ASSERT_EQ(it.value(), expected) << it.key();
      }
      // The library's own reading agrees where it is quick enough to ask.
      if (keys <= 2000) EXPECT_TRUE(sameTree(*read, Json::parse(t))) << t.substr(0, 200);
    }
  }
}

// Objects side by side and inside one another, each with repeats: no object
// sees another's keys (the reader keeps one buffer per depth for the next
// object there).
TEST(Json, SiblingAndNestedObjectsKeepTheirOwnKeys) {
  std::string wide = "[";
  for (int row = 0; row < 3; ++row) {
    wide += row ? ",{" : "{";
    for (int k = 0; k < 40; ++k) wide += "\"k" + std::to_string((k + row) % 37) + "\":" + std::to_string(row * 100 + k) + ",";
    wide += "\"in\":{\"k1\":{\"k1\":1,\"k1\":2},\"k2\":[{\"k1\":3},{}]}}";
  }
  wide += "]";
  for (const std::string& t : {std::string(R"([{"a":1,"b":{"a":2,"c":[{"a":3},{"b":4,"b":5}]},"a":6},{"b":7},{}])"), wide}) {
    const std::optional<Json> read = json::parse(t);
    ASSERT_TRUE(read) << t;
    EXPECT_TRUE(sameTree(*read, Json::parse(t))) << t << " read as " << json::dump(*read);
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
