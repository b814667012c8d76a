// The canvas controller (records, front-most value, lock, listeners, records
// it cannot show) and the magnet guides.
#include "cc_test_cards.h"
#include "ccview/cc_card_controller.h"
#include "ccview/cc_magnet.h"

#include <gtest/gtest.h>
#include <limits>

namespace qorvi::ccview {
namespace {

using test::testConfig;

CCCardConfig card(const QString& id, int z, QRectF rect = {0, 0, 200, 100}) { return testConfig(id, rect, z); }

CCCardConfig foreign(const QString& id, int z) {
  CCCardConfig c = card(id, z);
  c.type = QStringLiteral("from_another_build");
  c.data = std::make_unique<CCRawCardData>(Json{{"k", 1}});
  return c;
}

std::vector<QString> ids(const std::vector<CCCardConfig>& configs) {
  std::vector<QString> out;
  for (const auto& c : configs) out.push_back(c.id);
  return out;
}

class CCControllerTest : public testing::Test {
protected:
  test::TestCards cards;
};

TEST_F(CCControllerTest, FrontMostValueFollowsTheShownCards) {
  struct Case {
    const char* name;
    std::vector<CCCardConfig> configs;
    int max;
  };
  const std::vector<Case> cases = {
      {"none", {}, 0},
      {"all below -1", {card("a", -5), card("b", -3)}, -1},
      {"largest", {card("a", 4), card("b", 9), card("c", 2)}, 9},
      {"records it cannot show do not count", {card("a", 4), foreign("x", 50)}, 4},
      {"only such records", {foreign("x", 50)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCCardController controller(c.configs, {});
    EXPECT_EQ(controller.maxZIndex(), c.max);
  }
}

TEST_F(CCControllerTest, RecordsKeepTheirPlaceAndALaterIdReplacesAnEarlier) {
  CCCardController controller({card("a", 1), card("b", 2), card("a", 7), foreign("x", 3), card("c", 4)}, {});
  EXPECT_EQ(ids(controller.configs()), (std::vector<QString>{"a", "b", "x", "c"}));
  EXPECT_EQ(controller.find(QStringLiteral("a"))->zIndex, 7);
  EXPECT_TRUE(controller.add(card("b", 9, {5, 5, 200, 100})));
  EXPECT_EQ(ids(controller.exportConfigs()), (std::vector<QString>{"a", "b", "x", "c"}));
  EXPECT_EQ(controller.find(QStringLiteral("b"))->x, 5);
  EXPECT_EQ(controller.maxZIndex(), 9);
  // The foreign record stays in its place, unchanged, and is not shown.
  EXPECT_FALSE(controller.isShown(QStringLiteral("x")));
  EXPECT_EQ(controller.exportConfigs()[2], foreign("x", 3));
  EXPECT_TRUE(controller.remove(QStringLiteral("a")));
  EXPECT_EQ(ids(controller.exportConfigs()), (std::vector<QString>{"b", "x", "c"}));
  EXPECT_EQ(controller.find(QStringLiteral("c"))->zIndex, 4);
  controller.updateConfigs({}, CCLayoutConfig{1, 2, false});
  EXPECT_TRUE(controller.configs().empty());
  EXPECT_EQ(controller.maxZIndex(), 0);
  EXPECT_EQ(controller.ccLayoutConfig(), (CCLayoutConfig{1, 2, false}));
}

TEST_F(CCControllerTest, ALockedCanvasRefusesAddAndRemoveWithOneEventEach) {
  CCCardController controller({card("a", 1)}, CCLayoutConfig{0, 0, true});
  int locked = 0;
  auto sub = controller.addEventListener([&](const CCViewEvent& e) {
    if (dynamic_cast<const LockedEvent*>(&e)) ++locked;
  });
  EXPECT_FALSE(controller.add(card("b", 2)));
  EXPECT_EQ(locked, 1);
  EXPECT_FALSE(controller.remove(QStringLiteral("a")));
  EXPECT_EQ(locked, 2);
  EXPECT_EQ(ids(controller.configs()), (std::vector<QString>{"a"}));
  // Storing a card's own change is not an edit of the layout.
  controller.onConfigChange(card("a", 5));
  EXPECT_EQ(locked, 2);

  controller.dispose();
  EXPECT_FALSE(controller.add(card("b", 2)));
  EXPECT_FALSE(controller.remove(QStringLiteral("a")));
  EXPECT_EQ(locked, 2);

  CCCardController open({card("a", 1)}, {});
  int events = 0;
  auto openSub = open.addEventListener([&](const CCViewEvent&) { ++events; });
  EXPECT_FALSE(open.remove(QStringLiteral("missing")));
  EXPECT_EQ(events, 0);
}

TEST_F(CCControllerTest, LosingFocusRaisesTheFrontMostValueAndSaturates) {
  CCCardController controller({card("a", 3)}, {});
  controller.loseFocusAnyone();
  controller.loseFocusAnyone();
  EXPECT_EQ(controller.maxZIndex(), 5);
  const auto next = controller.newCardConfig(test::kTestType, 20, 20);
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->zIndex, 6);

  CCCardController top({card("a", std::numeric_limits<int>::max())}, {});
  top.loseFocusAnyone();
  EXPECT_EQ(top.maxZIndex(), std::numeric_limits<int>::max());
  EXPECT_EQ(top.newCardConfig(test::kTestType, 0, 0)->zIndex, std::numeric_limits<int>::max());
}

TEST_F(CCControllerTest, NewCardsTakeTheNextFreeIdSuffix) {
  CCCardController controller({}, {});
  const auto first = controller.newCardConfig(test::kTestType, 0, 0);
  ASSERT_TRUE(controller.add(*first));
  const auto second = controller.newCardConfig(test::kTestType, 20, 20);
  ASSERT_TRUE(controller.add(*second));
  const auto third = controller.newCardConfig(test::kTestType, 40, 40);
  EXPECT_EQ(first->id, "test_card_1700000000000");
  EXPECT_EQ(second->id, "test_card_1700000000000_1");
  EXPECT_EQ(third->id, "test_card_1700000000000_2");
  EXPECT_FALSE(controller.newCardConfig(QStringLiteral("unknown"), 0, 0).has_value());
}

TEST_F(CCControllerTest, ListenersHearStoredChangesWithEveryRecord) {
  CCCardController controller({card("a", 1), foreign("x", 2)}, {});
  std::vector<std::vector<QString>> heard;
  auto sub = controller.addConfigListener(
      [&](const std::vector<CCCardConfig>& configs, const CCLayoutConfig&) { heard.push_back(ids(configs)); });
  controller.onConfigChange(card("a", 2));
  controller.onLayoutConfigChange(CCLayoutConfig{0, 0, true});
  controller.updateConfigs({card("a", 1)}, {});
  EXPECT_TRUE(controller.remove(QStringLiteral("a")));
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], (std::vector<QString>{"a", "x"}));
  sub.cancel();
  controller.onConfigChange(card("b", 1));
  EXPECT_EQ(heard.size(), 2u);
  // A subscription may outlive its controller.
  auto late = std::make_unique<CCCardController>(std::vector<CCCardConfig>{}, CCLayoutConfig{});
  auto lateSub = late->addConfigListener([](const auto&, const auto&) {});
  late.reset();
  lateSub.cancel();
}

TEST_F(CCControllerTest, RefreshZIndexOnlyWhenAsked) {
  CCCardController controller({card("a", 1)}, {});
  controller.onConfigChange(card("a", 8));
  EXPECT_EQ(controller.maxZIndex(), 1);
  controller.onConfigChange(card("a", 8), false, true);
  EXPECT_EQ(controller.maxZIndex(), 8);
}

// Magnet: candidate rectangles, their order and the line test.
struct MagnetCase {
  const char* name;
  std::vector<CCCardConfig> others;
  QRectF moving;
  CCMagnetMatchType match;
  std::optional<QPointF> shift;
};

TEST_F(CCControllerTest, MagnetSnapsTheFirstNearEdge) {
  const QRectF canvas(0, 0, 1000, 800);
  const std::vector<MagnetCase> cases = {
      {"2.5 below a bottom edge", {card("o", 1, {100, 100, 200, 100})}, {150, 202.5, 100, 50},
       CCMagnetMatchType::all, QPointF(0, -2.5)},
      {"3 below does not snap", {card("o", 1, {100, 100, 200, 100})}, {150, 203, 100, 50}, CCMagnetMatchType::all,
       std::nullopt},
      {"ends that touch overlap", {card("o", 1, {100, 100, 200, 100})}, {300, 201, 100, 50}, CCMagnetMatchType::all,
       QPointF(0, -1)},
      {"no overlap no snap", {card("o", 1, {100, 100, 200, 100})}, {301, 201, 100, 50}, CCMagnetMatchType::all,
       std::nullopt},
      {"aligned edges let the search go on", {card("o", 1, {100, 100, 200, 100})}, {150, 100, 100, 101},
       CCMagnetMatchType::horizontal, QPointF(0, -1)},
      {"the canvas wins over a card", {card("o", 1, {0, 100, 200, 100})}, {2, 201, 100, 50}, CCMagnetMatchType::all,
       QPointF(-2, 0)},
      {"the canvas top first", {card("o", 1, {0, 0, 98, 100})}, {100, 2, 100, 50}, CCMagnetMatchType::all,
       QPointF(0, -2)},
      {"the earlier record wins", {card("o1", 1, {500, 100, 100, 100}), card("o2", 1, {500, 300, 100, 100})},
       {520, 202, 50, 96}, CCMagnetMatchType::all, QPointF(0, -2)},
      {"vertical only for left and right", {card("o", 1, {100, 100, 200, 100})}, {150, 202, 100, 50},
       CCMagnetMatchType::vertical, std::nullopt},
      {"right edge to a left edge", {card("o", 1, {400, 100, 200, 100})}, {198, 150, 200, 50},
       CCMagnetMatchType::vertical, QPointF(2, 0)},
      {"the moving card itself is left out", {card("m", 1, {150, 204, 100, 50})}, {150, 203, 100, 50},
       CCMagnetMatchType::all, std::nullopt},
      {"records it cannot show do not attract", {foreign("x", 1)}, {150, 102, 100, 50}, CCMagnetMatchType::all,
       std::nullopt},
  };
  for (const MagnetCase& c : cases) {
    SCOPED_TRACE(c.name);
    CCCardController controller(c.others, {});
    const auto shift = controller.inMagnet(QStringLiteral("m"), c.match, c.moving, canvas);
    ASSERT_EQ(shift.has_value(), c.shift.has_value());
    if (shift) EXPECT_EQ(*shift, *c.shift);
  }
}

TEST(CCMagnetLines, AHorizontalLineNeverSnapsAVerticalOne) {
  const CCLine h = CCHorizontalLine({0, 10}, {100, 10});
  const CCLine v = CCVerticalLine({11, 0}, {11, 100});
  EXPECT_FALSE(h.inMagnet(v));
  EXPECT_FALSE(v.inMagnet(h));
  EXPECT_EQ(h.inMagnet(CCHorizontalLine({-50, 8}, {0, 8})), QPointF(0, 2));
  EXPECT_EQ(v.inMagnet(CCVerticalLine({13, 100}, {13, 140})), QPointF(-2, 0));
  EXPECT_FALSE(v.inMagnet(CCVerticalLine({13, 101}, {13, 140})));
  const CCLineSet all = CCRect::lines(QRectF(1, 2, 3, 4), CCMagnetMatchType::all);
  ASSERT_EQ(all.count, 4u);
  EXPECT_EQ(all.lines[1].start, QPointF(1, 6));
  EXPECT_EQ(all.lines[3].start, QPointF(4, 2));
}

}  // namespace
}  // namespace qorvi::ccview
