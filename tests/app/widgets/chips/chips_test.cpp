#include "app/widgets/chips/button_group.h"
#include "app/widgets/chips/multi_choose_button_group.h"
#include "app/widgets/chips/rollover_filters.h"
#include "app/widgets/text/txt_overlay_on_flow.h"
#include "app/widgets/widget_events.h"

#include "clock/fake_clock.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

namespace qorvi::ui {
namespace {

QVector<ButtonConfig> chips(int n) {
  QVector<ButtonConfig> out;
  for (int i = 0; i < n; ++i) out.push_back({QStringLiteral("选项%1").arg(i), QStringLiteral("v%1").arg(i)});
  return out;
}

TEST(FilterEnums, TextFormsAndRequestCodes) {
  EXPECT_EQ(utils::enumText(core::MarketFilterStatus::HKEX), QStringLiteral("MarketFilterStatus.HKEX"));
  EXPECT_EQ(utils::enumText(core::DirectionFilterStatus::W), QStringLiteral("DirectionFilterStatus.W"));
  EXPECT_EQ(core::filterRequestCode(core::MarketFilterStatus::MAMK), QStringLiteral("MAMK"));
  EXPECT_EQ(core::filterRequestCode(core::DirectionFilterStatus::D), QStringLiteral("D"));
}

TEST(ButtonGroup, RowGapIsTenWithFourColumnsElseFiveAndDefaultsApply) {
  for (const auto& [columns, gap] : {std::pair{4, 10.0}, {3, 5.0}, {2, 5.0}}) {
    ButtonGroup g({.chips = chips(8), .columns = columns});
    g.resize(400, 200);
    const QRectF first = g.gridLayout().cellRect(0, 400);
    const QRectF below = g.gridLayout().cellRect(columns, 400);
    EXPECT_NEAR(below.top() - first.bottom(), gap, 1e-9) << columns;
    const QRectF right = g.gridLayout().cellRect(1, 400);
    EXPECT_NEAR(right.left() - first.right(), 12, 1e-9) << columns;
    EXPECT_NEAR(first.width() / first.height(), 3, 1e-9) << columns;
    EXPECT_EQ(g.heightForWidth(400), static_cast<int>(std::ceil(g.gridLayout().height(400))));
  }
  // The list filters' grids: 3 columns, 16 apart, rows 10 apart, cells 3.25 wide to 1 high.
  ButtonGroup filter({.chips = chips(6), .columns = 3, .horizontalGap = 16, .cellRatio = 3.25, .verticalGap = 10});
  const ChipGridLayout grid = filter.gridLayout();
  EXPECT_DOUBLE_EQ(grid.verticalGap, 10);
  EXPECT_DOUBLE_EQ(grid.horizontalGap, 16);
  EXPECT_NEAR(grid.cellRect(3, 400).top() - grid.cellRect(0, 400).bottom(), 10, 1e-9);
}

TEST(ButtonGroup, ATapReportsTheValueExceptOnTheMarkOfTheSelectedChip) {
  QStringList reported;
  ButtonGroup g({.onChanged = [&](const QString& v) { reported << v; }, .selected = QStringLiteral("v0"),
                 .chips = chips(3), .columns = 3});
  g.resize(420, 60);
  const auto tap = [&](QPointF at) { test::sendClick(&g, at); };
  tap(g.markRect(0).center());   // the chosen chip's mark: nothing
  tap(g.labelRect(0).center());  // its label: again
  tap(g.markRect(1).center());   // another chip's mark
  tap(g.labelRect(2).center());
  EXPECT_EQ(reported, (QStringList{QStringLiteral("v0"), QStringLiteral("v1"), QStringLiteral("v2")}));
  EXPECT_EQ(g.hitTest(g.markRect(1).center()), (ButtonGroupHit{1, true}));
  EXPECT_EQ(g.labelRect(0).left() - g.gridLayout().cellRect(0, 420).left(), 28);
  EXPECT_EQ(g.labelRect(0).height(), 32);
}

TEST(ButtonGroup, APressFollowsItsChipByValueAcrossAChipChange) {
  const auto made = [](std::initializer_list<const char*> values) {
    QVector<ButtonConfig> out;
    for (const char* v : values) out.push_back({QString::fromLatin1(v).toUpper(), QString::fromLatin1(v)});
    return out;
  };
  struct Case {
    const char* name;
    int pressed;
    QVector<ButtonConfig> after;
    // Where the release lands, in the new chips.
    int released;
    QStringList reported;
  };
  const Case cases[] = {
      {"the chip stays where it was", 1, made({"a", "b", "c", "d"}), 1, {"b"}},
      {"the chip moved: released on it", 2, made({"x", "c", "a", "b"}), 1, {"c"}},
      {"the chip moved: released on its old place", 2, made({"x", "c", "a", "b"}), 2, {}},
      {"the chip is gone: another took its place", 1, made({"a", "x", "c"}), 1, {}},
      {"the chip is gone with the rows after it", 2, made({"a"}), 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList reported;
    ButtonGroup g({.onChanged = [&](const QString& v) { reported << v; }, .selected = QStringLiteral("a"),
                   .chips = made({"a", "b", "c"}), .columns = 3});
    g.resize(420, 120);
    test::sendPress(&g, g.labelRect(c.pressed).center());
    g.setChips(c.after);
    test::sendRelease(&g, g.labelRect(c.released).center());
    EXPECT_EQ(reported, c.reported);
    // The next press starts afresh.
    test::sendClick(&g, g.labelRect(0).center());
    EXPECT_EQ(reported.value(c.reported.size()), c.after[0].value);
  }
}

TEST(ButtonGroup, AChangeOfRowsAnimatesTheHeightOver300Ms) {
  clock::FakeClock time;
  clock::ScopedDefaultClock scoped(time);
  QWidget window;
  auto* g = new ButtonGroup({.chips = chips(3), .columns = 3}, &window);
  g->resize(300, g->heightForWidth(300));
  window.show();
  const int oneRow = g->heightForWidth(300);
  g->setChips(chips(6));
  const int twoRows = static_cast<int>(std::ceil(g->gridLayout().height(300)));
  time.advance(std::chrono::milliseconds(160));
  EXPECT_GT(g->heightForWidth(300), oneRow);
  EXPECT_LT(g->heightForWidth(300), twoRows);
  time.advance(std::chrono::milliseconds(300));
  EXPECT_EQ(g->heightForWidth(300), twoRows);
}

TEST(RolloverFilters, ReportTheChosenTypeWithItsTitle) {
  std::vector<std::pair<core::MarketFilterStatus, QString>> markets;
  StatusFilter market(core::MarketFilterStatus::HKEX,
                      [&](core::MarketFilterStatus t, const QString& title) { markets.emplace_back(t, title); });
  market.resize(360, market.sizeHint().height());
  market.show();
  EXPECT_EQ(market.caption(), QStringLiteral("选择市场"));
  EXPECT_EQ(market.filterTitle(), QStringLiteral("港股"));
  ButtonGroup* g = market.group();
  EXPECT_EQ(g->options().selected, QStringLiteral("MarketFilterStatus.HKEX"));
  EXPECT_EQ(g->options().chips[4].value, QStringLiteral("MarketFilterStatus.OTHER"));
  EXPECT_EQ(g->options().chips[0].fontSize, 14);
  test::sendClick(g, g->labelRect(0).center());
  test::sendClick(g, g->labelRect(1).center());
  ASSERT_EQ(markets.size(), 2u);
  EXPECT_EQ(markets[0], std::pair(core::MarketFilterStatus::ALL, QStringLiteral("全部市场")));
  EXPECT_EQ(markets[1], std::pair(core::MarketFilterStatus::HKEX, QStringLiteral("港股")));
  EXPECT_EQ(g->options().selected, QStringLiteral("MarketFilterStatus.HKEX"));

  std::vector<std::pair<core::DirectionFilterStatus, QString>> directions;
  DirectionFilter direction(core::DirectionFilterStatus::ALL, [&](core::DirectionFilterStatus t, const QString& title) {
    directions.emplace_back(t, title);
  });
  direction.resize(360, direction.sizeHint().height());
  direction.show();
  EXPECT_EQ(direction.caption(), QStringLiteral("选择类型"));
  EXPECT_EQ(direction.filterTitle(), QStringLiteral("全部类型"));
  test::sendClick(direction.group(), direction.group()->labelRect(2).center());
  ASSERT_EQ(directions.size(), 1u);
  EXPECT_EQ(directions[0], std::pair(core::DirectionFilterStatus::W, QStringLiteral("转出")));
}

TEST(MultiChooseButtonGroup, ChipsWithoutStateAreInactiveAndATapAnywhereReports) {
  QStringList reported;
  QVector<ButtonConfig> list = chips(4);
  list[1].state = core::MultiChoiceState::active;
  list[2].label = QStringLiteral("一个非常非常长的基金类型名称放不下");
  QWidget window;
  auto* g = new MultiChooseButtonGroup({.onChanged = [&](const QString& v) { reported << v; }, .chips = list}, &window);
  window.resize(330, 200);
  g->resize(330, g->heightForWidth(330));
  window.show();
  EXPECT_EQ(g->markPath(0), MultiChooseButtonGroup::kInactiveMark);
  EXPECT_EQ(g->markPath(1), MultiChooseButtonGroup::kActiveMark);
  EXPECT_EQ(g->gridLayout().columns, 3);
  EXPECT_DOUBLE_EQ(g->gridLayout().horizontalGap, 6);
  EXPECT_DOUBLE_EQ(g->gridLayout().verticalGap, 16);
  EXPECT_DOUBLE_EQ(g->markRect(0).height(), 14);
  EXPECT_NEAR(g->label(0)->geometry().left() - g->markRect(0).right(), 4, 1);
  EXPECT_TRUE(g->label(2)->isCut());
  EXPECT_FALSE(g->label(0)->isCut());

  test::windowClick(g->label(2), QPoint(5, 5));  // through the label to the group
  test::windowClick(g, g->markRect(3).center().toPoint());
  EXPECT_EQ(reported, (QStringList{QStringLiteral("v2"), QStringLiteral("v3")}));
}

// A press holds its chip: chips that change before the release (a reload)
// turn it into no tap, never into a tap on the chip now under the pointer.
TEST(MultiChooseButtonGroup, APressOutlivesAChangeOfChipsOnlyOnItsOwnChip) {
  QStringList reported;
  QWidget window;
  auto* g = new MultiChooseButtonGroup({.onChanged = [&](const QString& v) { reported << v; }, .chips = chips(4)}, &window);
  window.resize(330, 200);
  g->resize(330, g->heightForWidth(330));
  window.show();
  const QPointF second = g->markRect(1).center();
  const QPointF fourth = g->markRect(3).center();

  QVector<ButtonConfig> shifted = chips(4);
  std::rotate(shifted.begin(), shifted.begin() + 1, shifted.end());  // v1 v2 v3 v0
  test::sendPress(g, second);
  g->setChips(shifted);
  test::sendRelease(g, second);  // v2 lies there now
  EXPECT_TRUE(reported.isEmpty()) << reported.join(u',').toStdString();

  // The pressed chip still under the pointer after a change is a tap on it.
  test::sendPress(g, second);
  QVector<ButtonConfig> ticked = shifted;
  ticked[1].state = core::MultiChoiceState::active;
  g->setChips(ticked);
  test::sendRelease(g, second);
  EXPECT_EQ(reported, QStringList{QStringLiteral("v2")});

  // A press on a chip that goes is no tap.
  test::sendPress(g, fourth);
  g->setChips(chips(2));
  test::sendRelease(g, fourth);
  EXPECT_EQ(reported, QStringList{QStringLiteral("v2")});
}

}  // namespace
}  // namespace qorvi::ui
