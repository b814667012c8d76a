#include "safe_convert/map_extensions.h"

#include <gtest/gtest.h>

namespace qorvi::safe_convert {
namespace {

const Json kMap = Json::parse(R"({
  "n": "42", "bad": "x", "flag": "False", "word": "yes", "nil": null, "text": "abc",
  "list": [1, "2", null, "q"], "map": {"a": 1, "b": null}, "str": "[1]"
})");

TEST(MapExtensions, ScalarEntries) {
  EXPECT_EQ(getIntOrNull(kMap, "n"), 42);
  EXPECT_EQ(getIntOrNull(kMap, "bad"), std::nullopt);
  EXPECT_EQ(getInt(kMap, "bad", 7), 7);
  EXPECT_EQ(asInt(kMap, "missing"), 0);
  EXPECT_EQ(asInt(kMap, "missing", -1), -1);
  EXPECT_EQ(getStringOrNull(kMap, "n"), QStringLiteral("42"));
  EXPECT_EQ(getStringOrNull(Json(), "n"), std::nullopt);
  EXPECT_EQ(getString(kMap, "list"), QString());
  EXPECT_EQ(getBoolOrNull(kMap, "flag"), false);
  EXPECT_EQ(getBoolOrNull(kMap, "word"), std::nullopt);
  EXPECT_FALSE(getBool(kMap, "word"));
}

TEST(MapExtensions, ContainerEntries) {
  EXPECT_EQ(getListOrNullByType<int>(kMap, "list"), (std::vector<int>{1, 2}));
  EXPECT_EQ(getListOrNullByType<int>(kMap, "text"), std::vector<int>{});
  EXPECT_EQ(getListOrNullByType<int>(kMap, "nil"), std::nullopt);
  EXPECT_EQ(getListOrNullByType<int>(kMap, "missing"), std::nullopt);
  EXPECT_TRUE(getListByType<int>(kMap, "missing").empty());
  EXPECT_EQ(getList(kMap, "list").dump(), R"([1,"2","q"])");
  EXPECT_EQ(getList(kMap, "nil"), Json::array());

  EXPECT_EQ(getMap(kMap, "map").dump(), R"({"a":1,"b":null})");
  EXPECT_EQ(getMapOrNull(kMap, "str"), std::nullopt);
  EXPECT_EQ(getMap(kMap, "missing"), Json::object());
  const auto typed = getMapOrNullByType<QString, int>(kMap, "map");
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->size(), 1u);
}

TEST(MapExtensions, BareValues) {
  EXPECT_EQ(safe2IntNullable(Json("8")), 8);
  EXPECT_EQ(safe2StringNullable(Json(true)), QStringLiteral("true"));
  EXPECT_EQ(safe2BoolNullable(Json("0")), false);
  EXPECT_EQ(safe2List<int>(Json("x")), std::vector<int>{});
  EXPECT_EQ(safe2ListNullable<int>(Json()), std::nullopt);
  EXPECT_EQ((safe2MapNullable<QString, QString>(Json::parse(R"({"a": 1})"))->at(QStringLiteral("a"))),
            QStringLiteral("1"));
}

}  // namespace
}  // namespace qorvi::safe_convert
