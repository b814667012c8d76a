// Card and canvas records: reading tolerant JSON (with the workspace's own
// rules for non-finite numbers, out-of-range integers and groups, and data of
// the wrong kind), writing it back in key order, equality and hash, the text
// forms, and the card type registry.
#include "cc_test_cards.h"
#include "ccview/cc_card_config.h"
#include "ccview/cc_card_manager.h"
#include "ccview/cc_layout_config.h"
#include "ccview/cc_magnet.h"

#include <gtest/gtest.h>
#include <functional>

namespace qorvi::ccview {
namespace {

using test::kTestType;
using test::TestData;

Json parse(const char* text) { return *json::parse(std::string(text)); }

class CCRecordsTest : public testing::Test {
protected:
  test::TestCards cards;
};

struct ReadCase {
  const char* name;
  const char* json;
  std::function<void(const CCCardConfig&)> check;
};

TEST_F(CCRecordsTest, ReadsEveryFieldTolerantly) {
  const std::vector<ReadCase> cases = {
      {"bare record", R"({"id": "a", "type": "test_card", "zIndex": 3})",
       [](const CCCardConfig& c) {
         EXPECT_EQ(c.id, "a");
         EXPECT_EQ(c.x, 0);
         EXPECT_EQ(c.y, 0);
         EXPECT_EQ(c.minWidth, 373);
         EXPECT_EQ(c.minHeight, 373);
         EXPECT_EQ(c.width, 0);
         EXPECT_EQ(c.height, 0);
         EXPECT_EQ(c.maxWidth, 0.0);
         EXPECT_EQ(c.maxHeight, 0.0);
         EXPECT_FALSE(c.hasMaxWidth());
         EXPECT_EQ(c.zIndex, 3);
         EXPECT_EQ(c.groupId, 0);
         ASSERT_NE(c.dataAs<TestData>(), nullptr);
         EXPECT_EQ(c.dataAs<TestData>()->symbol, "");
       }},
      {"minWidth 0", R"({"type": "test_card", "minWidth": 0})", [](const CCCardConfig& c) { EXPECT_EQ(c.minWidth, 373); }},
      {"minWidth -5", R"({"type": "test_card", "minWidth": -5})", [](const CCCardConfig& c) { EXPECT_EQ(c.minWidth, 373); }},
      {"minWidth abc", R"({"type": "test_card", "minWidth": "abc"})",
       [](const CCCardConfig& c) { EXPECT_EQ(c.minWidth, 373); }},
      {"minWidth text", R"({"type": "test_card", "minWidth": "120", "minHeight": "400"})",
       [](const CCCardConfig& c) {
         EXPECT_EQ(c.minWidth, 120);
         EXPECT_EQ(c.minHeight, 400);
       }},
      {"sizes as given", R"({"type": "test_card", "width": 352.5, "height": true, "x": "-12", "y": false})",
       [](const CCCardConfig& c) {
         EXPECT_EQ(c.width, 352.5);
         EXPECT_EQ(c.height, 1);
         EXPECT_EQ(c.x, -12);
         EXPECT_EQ(c.y, 0);
       }},
      {"zIndex text real", R"({"type": "test_card", "zIndex": "7.9"})",
       [](const CCCardConfig& c) { EXPECT_EQ(c.zIndex, 7); }},
      {"zIndex true", R"({"type": "test_card", "zIndex": true})", [](const CCCardConfig& c) { EXPECT_EQ(c.zIndex, 1); }},
      {"zIndex hex", R"({"type": "test_card", "zIndex": "0x10"})",
       [](const CCCardConfig& c) { EXPECT_EQ(c.zIndex, 16); }},
      {"zIndex missing", R"({"type": "test_card"})", [](const CCCardConfig& c) { EXPECT_EQ(c.zIndex, 5); }},
      {"zIndex 1e30", R"({"type": "test_card", "zIndex": 1e30})", [](const CCCardConfig& c) { EXPECT_EQ(c.zIndex, 5); }},
      {"zIndex nan", R"({"type": "test_card", "zIndex": "nan"})", [](const CCCardConfig& c) { EXPECT_EQ(c.zIndex, 5); }},
      {"zIndex beyond 32 bits", R"({"type": "test_card", "zIndex": 4294967296})",
       [](const CCCardConfig& c) { EXPECT_EQ(c.zIndex, 5); }},
      {"groupId text", R"({"type": "test_card", "groupId": "2"})",
       [](const CCCardConfig& c) { EXPECT_EQ(c.groupId, 2); }},
      {"groupId real", R"({"type": "test_card", "groupId": 2.9})",
       [](const CCCardConfig& c) { EXPECT_EQ(c.groupId, 2); }},
      {"groupId true", R"({"type": "test_card", "groupId": true})",
       [](const CCCardConfig& c) { EXPECT_EQ(c.groupId, 1); }},
      {"groupId 57", R"({"type": "test_card", "groupId": 57})", [](const CCCardConfig& c) { EXPECT_EQ(c.groupId, 0); }},
      {"groupId -1", R"({"type": "test_card", "groupId": -1})", [](const CCCardConfig& c) { EXPECT_EQ(c.groupId, 0); }},
      {"x 1e999", R"({"type": "test_card", "x": "1e999", "y": "-Infinity"})",
       [](const CCCardConfig& c) {
         EXPECT_EQ(c.x, 0);
         EXPECT_EQ(c.y, 0);
       }},
      {"infinite size and limits",
       R"({"type": "test_card", "width": "1e999", "height": -4, "minHeight": "1e999", "maxWidth": "1e999"})",
       [](const CCCardConfig& c) {
         EXPECT_EQ(c.width, 373);
         EXPECT_EQ(c.height, 373);
         EXPECT_EQ(c.minHeight, 373);
         EXPECT_EQ(c.maxWidth, 0.0);
       }},
      {"id and type from numbers", R"({"id": 12, "type": "test_card", "x": 1})",
       [](const CCCardConfig& c) { EXPECT_EQ(c.id, "12"); }},
      {"id from a real", R"({"id": 12.0, "type": "test_card"})", [](const CCCardConfig& c) { EXPECT_EQ(c.id, "12.0"); }},
      {"data read by the type", R"({"type": "test_card", "data": {"symbol": "00700.hk"}})",
       [](const CCCardConfig& c) { EXPECT_EQ(c.dataAs<TestData>()->symbol, "00700.hk"); }},
      {"data null", R"({"type": "test_card", "data": null})",
       [](const CCCardConfig& c) { ASSERT_NE(c.dataAs<TestData>(), nullptr); }},
  };
  for (const ReadCase& rc : cases) {
    SCOPED_TRACE(rc.name);
    const auto config = CCCardConfig::fromJson(parse(rc.json), 5);
    ASSERT_TRUE(config.has_value());
    rc.check(*config);
  }
}

TEST_F(CCRecordsTest, DataOfTheWrongKindGivesDefaultsFromTheStoreAndFailsATemplate) {
  for (const char* text : {R"({"id": "a", "type": "test_card", "data": 5})",
                           R"({"id": "a", "type": "test_card", "data": [1, 2]})",
                           R"({"id": "a", "type": "test_card", "data": "x"})",
                           R"({"id": "a", "type": "test_card", "data": {"explode": true}})"}) {
    SCOPED_TRACE(text);
    const auto stored = CCCardConfig::fromJson(parse(text), 0, CCReadMode::store);
    ASSERT_TRUE(stored.has_value());
    ASSERT_NE(stored->dataAs<TestData>(), nullptr);
    EXPECT_EQ(stored->dataAs<TestData>()->symbol, "");
    EXPECT_FALSE(CCCardConfig::fromJson(parse(text), 0, CCReadMode::templateFile).has_value());
  }
  EXPECT_FALSE(CCCardConfig::fromJson(parse("[1]"), 0).has_value());
}

TEST_F(CCRecordsTest, AnUnregisteredTypeKeepsItsDataAndWritesItBackUnchanged) {
  const Json card = parse(R"({"id": "k", "type": "kline_from_elsewhere", "data": {"settings": "{\"a\":1}", "z": [1, {"b": null}]}})");
  const auto config = CCCardConfig::fromJson(card, 0);
  ASSERT_TRUE(config.has_value());
  ASSERT_NE(config->dataAs<CCRawCardData>(), nullptr);
  EXPECT_EQ(json::dump(config->toJson()["data"]), json::dump(card["data"]));
  // A number kept as it came as well.
  const auto number = CCCardConfig::fromJson(parse(R"({"type": "elsewhere", "data": 5})"), 0);
  EXPECT_EQ(json::dump(number->toJson()["data"]), "5");
  EXPECT_TRUE(CCCardConfig::fromJson(parse(R"({"type": "elsewhere"})"), 0)->toJson()["data"].is_null());
}

TEST_F(CCRecordsTest, WritesTheKeysInOrderAndReadsThemBack) {
  CCCardConfig config = test::testConfig(QStringLiteral("c1"), QRectF(10, 20, 300, 200), 4, 3, QStringLiteral("1.hk"));
  config.maxWidth = 372;
  const Json json = config.toJson();
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "type", "x", "y", "width", "height", "minWidth", "maxWidth",
                                            "minHeight", "maxHeight", "data", "zIndex", "groupId"}));
  EXPECT_TRUE(json["x"].is_number_float());
  EXPECT_TRUE(json["zIndex"].is_number_integer());
  EXPECT_TRUE(json["maxHeight"].is_null());
  const auto back = CCCardConfig::fromJson(json, 0);
  ASSERT_TRUE(back.has_value());
  // "maxHeight" null reads as 0 (no limit), the rest as written.
  CCCardConfig expected = config;
  expected.maxHeight = 0.0;
  EXPECT_EQ(*back, expected);
}

TEST_F(CCRecordsTest, EqualityAndHashAgreeAndCompareTheData) {
  const CCCardConfig a = test::testConfig(QStringLiteral("a"), QRectF(0, 0, 200, 100), 1, 2, QStringLiteral("1.hk"));
  CCCardConfig b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  b.data = std::make_unique<TestData>(QStringLiteral("2.hk"));
  EXPECT_NE(a, b);
  CCCardConfig absent = a;
  absent.data = nullptr;
  EXPECT_NE(a, absent);
  CCCardConfig noMax = a;
  noMax.maxWidth = 0.0;
  EXPECT_NE(a, noMax);  // absent equals only absent
  // Copies own their data.
  CCCardConfig copy = a;
  copy.dataAs<TestData>()->symbol = QStringLiteral("changed");
  EXPECT_EQ(a.dataAs<TestData>()->symbol, "1.hk");
  EXPECT_EQ(a.resize({.x = 5.0}).dataAs<TestData>()->symbol, "1.hk");
  EXPECT_EQ(a.resize({.x = 5.0, .zIndex = 9}).x, 5.0);
  EXPECT_EQ(a.resize({.zIndex = 9}).zIndex, 9);
}

TEST_F(CCRecordsTest, TextForms) {
  CCCardConfig config = test::testConfig(QStringLiteral("a"), QRectF(0, 2.5, 200, 100), 3, 4);
  EXPECT_EQ(config.toString(),
            "CCCardConfig >> id : a, x: 0.0, y 2.5, zIndex: 3, width: 200.0, height: 100.0 group:4");
  EXPECT_EQ((CCLayoutConfig{1, 2.5, true}).toString(), "Offset x: 1.0, y: 2.5, isLocked: true");
  EXPECT_EQ(toString(CCLinkEventType::symbol), "CCLinkEventType.symbol");
  EXPECT_EQ(toString(CCMagnetMatchType::horizontal), "CCMagnetMatchType.horizontal");
}

TEST_F(CCRecordsTest, CanvasRecordReadsTheLockTolerantly) {
  struct Case {
    const char* json;
    bool locked;
  };
  for (const Case& c : {Case{R"({"isLocked": "TRUE"})", true}, Case{R"({"isLocked": "yes"})", false},
                        Case{R"({"isLocked": 0.0})", false}, Case{R"({"isLocked": 2})", true},
                        Case{R"({"isLocked": "1"})", true}, Case{R"({})", false}}) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(CCLayoutConfig::fromJson(parse(c.json)).isLocked, c.locked);
  }
  const CCLayoutConfig layout = CCLayoutConfig::fromJson(parse(R"({"offsetX": "3", "offsetY": "1e999"})"));
  EXPECT_EQ(layout, (CCLayoutConfig{3, 0, false}));
  EXPECT_EQ(json::dump(layout.toJson()), R"({"offsetX":3.0,"offsetY":0.0,"isLocked":false})");
  EXPECT_EQ(CCLayoutConfig::fromJson(layout.toJson()).hash(), layout.hash());
}

TEST_F(CCRecordsTest, RegisteringATypeTwiceKeepsOneEntryInTheFirstPlace) {
  CCCardManager registry;
  CCCardInfo a;
  a.type = QStringLiteral("a");
  a.order = 1;
  CCCardInfo b;
  b.type = QStringLiteral("b");
  registry.register_(a);
  registry.register_(b);
  a.order = 7;
  registry.register_(a);
  ASSERT_EQ(registry.infos().size(), 2u);
  EXPECT_EQ(registry.infos()[0].type, "a");
  EXPECT_EQ(registry.infos()[0].order, 7);
  EXPECT_FALSE(registry.cardBuilder(QStringLiteral("missing")));
  EXPECT_FALSE(registry.findDefaultConfig(QStringLiteral("a")));
  // A record read against this registry: its type has no data builder, so the data stays raw.
  const auto config = CCCardConfig::fromJson(parse(R"({"type": "a", "data": {}})"), 0, CCReadMode::store, registry);
  EXPECT_NE(config->dataAs<CCRawCardData>(), nullptr);
}

}  // namespace
}  // namespace qorvi::ccview
