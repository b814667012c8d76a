#include "app/core/utils/safe_convert.h"

#include <gtest/gtest.h>

#include <limits>

namespace qorvi::core {
namespace {

Json one(const Json& value) { return Json{{"v", value}}; }

TEST(AppSafeConvert, AsInt) {
  const std::pair<Json, std::int64_t> cases[] = {
      {Json("12.9"), 12}, {Json("-12.9"), -12}, {Json(" 0x1F "), 31}, {Json("abc"), 0},
      {Json(true), 1},    {Json(3.99), 3},      {Json("NaN"), 0},     {Json::array({1}), 0},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(asInt(one(value), "v"), expected) << value.dump();
  EXPECT_EQ(asInt(one("abc"), "v", 9), 9);
  EXPECT_EQ(asInt(Json(), "v", 4), 4);
  EXPECT_EQ(asInt(one(nullptr), "v", 4), 4);
  EXPECT_EQ(asInt(Json::object(), "v"), 0);
}

TEST(AppSafeConvert, AsDoubleAsStringAsBool) {
  EXPECT_EQ(asDouble(one("0x10"), "v"), 0.0);
  EXPECT_EQ(asDouble(one(" 1.5e2"), "v"), 150.0);
  EXPECT_EQ(asDouble(one(false), "v"), 0.0);
  EXPECT_EQ(asDouble(Json(), "v"), 0.0);

  EXPECT_EQ(asString(one(12.0), "v"), QStringLiteral("12.0"));
  EXPECT_EQ(asString(one(5), "v"), QStringLiteral("5"));
  EXPECT_EQ(asString(one(Json::array({1})), "v"), QString());
  EXPECT_EQ(asString(one(Json::object()), "v", QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_EQ(asString(Json(), "v", QStringLiteral("d")), QStringLiteral("d"));

  const std::pair<Json, bool> bools[] = {
      {Json("TRUE"), true}, {Json("1"), true}, {Json("0"), false},  {Json("yes"), false},
      {Json(0.0), false},   {Json(std::numeric_limits<double>::quiet_NaN()), true},
      {Json(2), true},      {Json::array({true}), false},
  };
  for (const auto& [value, expected] : bools) EXPECT_EQ(asBool(one(value), "v"), expected) << value.dump();
}

TEST(AppSafeConvert, AsMapAndAsList) {
  const Json data = Json::parse(R"({"m": {"a": 1}, "l": [1, 2], "s": "x"})");
  EXPECT_EQ(asMap(data, "m"), Json::parse(R"({"a": 1})"));
  EXPECT_EQ(asMap(data, "s"), Json::object());
  EXPECT_EQ(asMap(data, "missing"), Json::object());
  EXPECT_EQ(asList(data, "l"), Json::parse("[1, 2]"));
  EXPECT_EQ(asList(data, "s"), Json::array());
  EXPECT_EQ(asList(data, "missing", Json::parse("[0]")), Json::parse("[0]"));
}

TEST(AppSafeConvert, AsTOrNullByKind) {
  const Json data = Json::parse(
      R"({"x": "x", "hex": "0x10", "TRUE": "TRUE", "one": "1", "t": "true", "n": 2, "f": 0.0, "big": 4294967296,
          "l": [1], "m": {"a": 1}, "s12": 12.5, "nil": null})");
  // Integers: a present but unreadable value gives the zero; a missing key gives nothing.
  EXPECT_EQ(asTOrNull<std::int64_t>(data, "x"), 0);
  EXPECT_EQ(asTOrNull<std::int64_t>(data, "missing"), std::nullopt);
  EXPECT_EQ(asTOrNull<std::int64_t>(data, "nil"), std::nullopt);
  EXPECT_EQ(asTOrNull<std::int64_t>(data, "x", 5), 5);
  EXPECT_EQ(asTOrNull<std::int64_t>(data, "hex"), 16);
  EXPECT_EQ(asTOrNull<int>(data, "big"), 0);
  EXPECT_EQ(asTOrNull<std::int64_t>(data, "s12"), 12);
  // Reals take the integer reading after the real one.
  EXPECT_EQ(asTOrNull<double>(data, "hex"), 16.0);
  EXPECT_EQ(asTOrNull<double>(data, "n"), 2.0);
  EXPECT_EQ(asTOrNull<double>(data, "x"), 0.0);
  // Booleans: only the exact text "true".
  EXPECT_EQ(asTOrNull<bool>(data, "TRUE"), false);
  EXPECT_EQ(asTOrNull<bool>(data, "one"), false);
  EXPECT_EQ(asTOrNull<bool>(data, "t"), true);
  EXPECT_EQ(asTOrNull<bool>(data, "n"), true);
  EXPECT_EQ(asTOrNull<bool>(data, "f"), false);
  EXPECT_EQ(asTOrNull<bool>(data, "l", true), true);
  // Texts.
  EXPECT_EQ(asTOrNull<QString>(data, "s12"), QStringLiteral("12.5"));
  EXPECT_EQ(asTOrNull<QString>(data, "l"), QStringLiteral("[1]"));
  // Containers: returned when they already are one, else a new empty one.
  EXPECT_EQ(asTOrNull<JsonList>(data, "l")->size(), 1u);
  EXPECT_TRUE(asTOrNull<JsonList>(data, "m")->empty());
  EXPECT_TRUE(asTOrNull<std::vector<int>>(data, "l")->empty());
  EXPECT_EQ(asTOrNull<JsonMap>(data, "m")->size(), 1u);
  EXPECT_EQ(asTOrNull<Json>(data, "m"), Json::parse(R"({"a": 1})"));

  EXPECT_EQ(asT<std::int64_t>(data, "missing", 7), 7);
  EXPECT_EQ(asT<QString>(data, "n", QString()), QStringLiteral("2"));
}

TEST(AppSafeConvert, AsTOrNull4ValueGivesNothingOnFailure) {
  EXPECT_EQ(asTOrNull4Value<std::int64_t>(Json("x")), std::nullopt);
  EXPECT_EQ(asTOrNull4Value<std::int64_t>(Json("7.9")), 7);
  EXPECT_EQ(asTOrNull4Value<double>(Json("0x10")), 16.0);
  EXPECT_EQ(asTOrNull4Value<bool>(Json("TRUE")), false);
  EXPECT_EQ(asTOrNull4Value<bool>(Json::array()), std::nullopt);
  EXPECT_EQ(asTOrNull4Value<JsonList>(Json::object()), std::nullopt);
  EXPECT_EQ(asTOrNull4Value<QString>(Json()), std::nullopt);
}

TEST(AppSafeConvert, JsonSafeConvertReaders) {
  const Json data = Json::parse(R"({"i": "3", "d": "0x10", "b": "yes", "B": "False", "m": {"k": 1}, "l": "no"})");
  const JsonSafeConvert r(data);
  EXPECT_EQ(r.getIntOrNull("i"), 3);
  EXPECT_EQ(r.getInt("missing"), 0);
  EXPECT_EQ(r.getDoubleOrNull("d"), std::nullopt);
  EXPECT_EQ(r.getStringOrNull("i"), QStringLiteral("3"));
  EXPECT_EQ(r.getString("m", QStringLiteral("def")), QStringLiteral("def"));
  EXPECT_EQ(r.getBoolOrNull("b"), std::nullopt);
  EXPECT_EQ(r.getBoolOrNull("B"), false);
  EXPECT_TRUE(r.getBool("b", true));
  ASSERT_NE(r.getMapOrNull("m"), nullptr);
  EXPECT_EQ(r.getMap("m")["k"], 1);
  EXPECT_EQ(r.getListOrNull("l"), nullptr);
  EXPECT_TRUE(r.getList("l").is_array());
  EXPECT_TRUE(r.getList("l").empty());
  EXPECT_EQ(&r.getMap("x"), &JsonSafeConvert(Json::object()).getMap("y"));  // one shared empty map
}

}  // namespace
}  // namespace qorvi::core
