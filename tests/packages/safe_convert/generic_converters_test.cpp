#include "safe_convert/generic_converters.h"

#include <gtest/gtest.h>

namespace qorvi::safe_convert {
namespace {

TEST(GenericConverters, ListDropsWhatDoesNotConvert) {
  const Json list = Json::parse(R"([1, "2", "x", 3.7, null])");
  EXPECT_EQ(listNullableConvert<std::int64_t>(list), (std::vector<std::int64_t>{1, 2, 3}));
  // Nothing is left out even when the element kind admits nothing.
  EXPECT_EQ(listNullableConvert<std::optional<int>>(list), (std::vector<std::optional<int>>{1, 2, 3}));
  EXPECT_EQ(listNullableConvert<QString>(list),
            (std::vector<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("x"), QStringLiteral("3.7")}));
  EXPECT_EQ(listNullableConvert<int>(Json("1,2")), std::nullopt);
  EXPECT_TRUE(listConvert<int>(Json::object()).empty());
  // A 32-bit target leaves out what does not fit.
  EXPECT_EQ(listConvert<int>(Json::parse("[4294967296, 5]")), (std::vector<int>{5}));
}

TEST(GenericConverters, MapKeepsSourceOrderAndConvertibleEntries) {
  const Json map = Json::parse(R"({"z": "1", "a": "x", "m": 2.5})");
  const auto ints = mapNullableConvert<QString, std::int64_t>(map);
  ASSERT_TRUE(ints);
  ASSERT_EQ(ints->size(), 2u);
  EXPECT_EQ(ints->begin()->first, QStringLiteral("z"));
  EXPECT_EQ(ints->at(QStringLiteral("z")), 1);
  EXPECT_EQ(ints->at(QStringLiteral("m")), 2);

  const auto single = mapNullableConvert<QString, std::int64_t>(Json::parse(R"({"a": "1", "b": "x"})"));
  ASSERT_TRUE(single);
  ASSERT_EQ(single->size(), 1u);
  EXPECT_EQ(single->at(QStringLiteral("a")), 1);

  // A value kind that admits nothing keeps the entries that convert to nothing.
  const auto nullable = mapNullableConvert<QString, std::optional<std::int64_t>>(Json::parse(R"({"a": "1", "b": "x"})"));
  ASSERT_TRUE(nullable);
  EXPECT_EQ(nullable->size(), 2u);
  EXPECT_EQ(nullable->at(QStringLiteral("b")), std::nullopt);

  // Integer keys read from the key texts; keys that do not read are dropped.
  const auto byNumber = mapNullableConvert<int, QString>(Json::parse(R"({"1": "a", "k": "b", "2": 3})"));
  ASSERT_TRUE(byNumber);
  EXPECT_EQ(byNumber->size(), 2u);
  EXPECT_EQ(byNumber->at(2), QStringLiteral("3"));

  // Any-kind values keep nulls; the result is a plain JSON object.
  const auto any = mapNullableConvert<std::string, Json>(Json::parse(R"({"a": null, "b": [1]})"));
  ASSERT_TRUE(any);
  EXPECT_EQ(Json(*any).dump(), R"({"a":null,"b":[1]})");

  EXPECT_EQ((mapNullableConvert<QString, int>(Json::array())), std::nullopt);
  EXPECT_TRUE((mapConvert<QString, int>(Json("x")).empty()));
}

TEST(GenericConverters, ContainerKindsCopyOnlyMatchingValues) {
  EXPECT_EQ(tNullableConvert<JsonMap>(Json::array()), std::nullopt);
  EXPECT_EQ(tNullableConvert<JsonList>(Json::parse("[1,null]"))->size(), 2u);
  EXPECT_EQ(tNullableConvert<Json>(Json()), std::nullopt);
  EXPECT_EQ(tNullableConvert<std::string>(Json(1.5)), std::string("1.5"));
}

}  // namespace
}  // namespace qorvi::safe_convert
