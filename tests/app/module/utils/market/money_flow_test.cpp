// The money-flow card: the figures of each direction (the northbound box
// shows its own turnover and quotas), the x labels, the chart's series per
// period, the axis texts, and the tab bar switching the view model's
// money-flow direction. Offscreen, with the view model's states written
// directly (a fixed permission step, no network).
#include "app/module/utils/finance/charts/mix_chart.h"
#include "app/module/utils/market/hsg/widget/money_flow.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace qorvi::module::market::hsg {
namespace {

std::unique_ptr<MarketHSGConnectionVM> model() {
  return std::make_unique<MarketHSGConnectionVM>([]() -> QCoro::Task<void> { co_return; });
}


TEST(MoneyFlowTest, EachDirectionShowsItsOwnThreeFigures) {
  QWidget context;
  const theme::CustomColor& c = theme::AppTheme::of(&context).color();
  FundsOverview north;
  north.northTurnover = 250'000'000;
  north.shanghaiRemainingQuota = 52'000'000'000;
  north.shenzhenRemainingQuota = 51'999'999'999;
  const AssetsOverviewInfo nb(&context, FlowType::north, north);
  EXPECT_EQ(nb.item1.label, QStringLiteral("成交总额"));
  EXPECT_EQ(nb.item1.value, QStringLiteral("2.50亿"));
  EXPECT_EQ(nb.item2.label, QStringLiteral("沪股通"));
  EXPECT_EQ(nb.item2.value, QStringLiteral("额度充足"));
  EXPECT_EQ(nb.item2.color, c.primaryText);
  EXPECT_EQ(nb.item3.label, QStringLiteral("深股通"));
  EXPECT_EQ(nb.item3.value, QStringLiteral("520.00亿"));
  // An amount just under the untouched quota is written out, flat.
  north.shanghaiRemainingQuota = 51'999'999'999;
  EXPECT_EQ(AssetsOverviewInfo(&context, FlowType::north, north).item2.value, QStringLiteral("520.00亿"));
  EXPECT_EQ(AssetsOverviewInfo(&context, FlowType::north, north).item2.color, c.flat);
  const AssetsOverviewInfo none(&context, FlowType::north, std::nullopt);
  EXPECT_EQ(none.item1.value, QStringLiteral("--"));
  EXPECT_EQ(none.item2.color, c.flat);

  FundsOverview south;
  south.southNetBuying = -5'678;
  south.southNetInflow = 120'000'000;
  south.southRemainingQuota = 41'000'000'000;
  const AssetsOverviewInfo sb(&context, FlowType::south, south);
  EXPECT_EQ(sb.item1.label, QStringLiteral("净买入"));
  EXPECT_EQ(sb.item1.value, QStringLiteral("-5678.00"));
  EXPECT_EQ(sb.item1.color, c.raiseFall(-1));
  EXPECT_EQ(sb.item2.color, c.raiseFall(1));
  EXPECT_EQ(sb.item3.value, QStringLiteral("410.00亿"));
  EXPECT_EQ(AssetsOverviewInfo(&context, FlowType::south, std::nullopt).item1.value, QStringLiteral("0.00"));

  // The box of each page: the northbound one from the northbound overview.
  auto vm = model();
  vm->store().northFundsOverview = north;
  vm->store().southFundsOverview = south;
  AssetsOverviewBox nbBox(*vm, FlowType::north);
  AssetsOverviewBox sbBox(*vm, FlowType::south);
  EXPECT_EQ(nbBox.items()[0].label, QStringLiteral("成交总额"));
  EXPECT_EQ(nbBox.items()[0].value, QStringLiteral("2.50亿"));
  EXPECT_EQ(sbBox.items()[0].value, QStringLiteral("-5678.00"));
  vm->store().northFundsOverview = FundsOverview{.northTurnover = 100'000'000};
  EXPECT_EQ(nbBox.items()[0].value, QStringLiteral("1.00亿"));
}

TEST(MoneyFlowTest, XLabelsShowTheEndsTheLunchBreakAndThePeriodThirds) {
  const auto shown = [](FlowType t, bool intraday, bool half, int n) {
    std::vector<std::pair<int, QString>> out;
    for (int i = 0; i < n; ++i) {
      const QString l = netInXLabel(t, intraday, half, QString::number(i), i, n);
      if (!l.isEmpty()) out.emplace_back(i, l);
    }
    return out;
  };
  using V = std::vector<std::pair<int, QString>>;
  EXPECT_EQ(shown(FlowType::north, true, false, 242),
            (V{{0, "0"}, {121, "11:30/13:00"}, {241, "241"}}));
  EXPECT_EQ(shown(FlowType::south, true, false, 332), (V{{0, "0"}, {166, "12:00/13:00"}, {331, "331"}}));
  // A half day hides the lunch label in either direction.
  EXPECT_EQ(shown(FlowType::south, true, true, 151), (V{{0, "0"}, {150, "150"}}));
  EXPECT_EQ(shown(FlowType::north, true, true, 242), (V{{0, "0"}, {241, "241"}}));
  EXPECT_EQ(shown(FlowType::north, false, false, 50), (V{{0, "0"}, {16, "16"}, {32, "32"}, {49, "49"}}));
}

TEST(MoneyFlowTest, PeriodsTurnTheInflowIntoSignColouredBarsAndTheAxesFormat) {
  QWidget context;
  const theme::CustomColor& c = theme::AppTheme::of(&context).color();
  const auto intraday = netInChartParams(&context, FlowType::north, 0, {}, TradeDayType::full_day);
  ASSERT_EQ(intraday.series.size(), 3u);
  EXPECT_TRUE(intraday.series[0].isLine);
  EXPECT_EQ(intraday.series[0].color, c.raiseFall(1));
  EXPECT_EQ(intraday.series[1].group, std::optional<QString>(QStringLiteral("a_index")));
  EXPECT_TRUE(intraday.series[1].visible);
  EXPECT_FALSE(intraday.series[2].visible);
  EXPECT_EQ(intraday.series[2].color, QColor::fromRgb(0x00C0CC));
  EXPECT_EQ(intraday.height, 220);
  EXPECT_EQ(intraday.lineCount, 4);
  EXPECT_EQ(intraday.leftAxisTitle, QStringLiteral("资金净流入(亿)"));
  EXPECT_EQ(intraday.rightAxisTitle, QStringLiteral("价格指数"));
  for (int period : {1, 2, 3}) {
    const auto bars = netInChartParams(&context, FlowType::south, period, {}, TradeDayType::full_day);
    ASSERT_EQ(bars.series.size(), 2u);
    EXPECT_FALSE(bars.series[0].isLine);
    EXPECT_EQ(bars.series[0].negativeColor, std::optional<QColor>(c.raiseFall(-1)));
    EXPECT_FALSE(bars.series[1].group.has_value());
    EXPECT_EQ(bars.series[1].name, QStringLiteral("恒生指数"));
  }
  EXPECT_EQ(intraday.leftAxisFormatter(-123'456'789, 0), QStringLiteral("-1.23"));
  EXPECT_EQ(intraday.rightAxisFormatter(0, 0), QStringLiteral("--"));
  EXPECT_EQ(intraday.rightAxisFormatter(3310.456, 0), QStringLiteral("3310.46"));
}

}  // namespace
}  // namespace qorvi::module::market::hsg
