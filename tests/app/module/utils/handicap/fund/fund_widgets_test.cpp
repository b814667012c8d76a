// The money panels' rules without a server: the distribution's unit, the
// stray-value zeroing of the cached record, the bar items and their slivers,
// the ring's centre, the fund-flow chart's x axis per market and day type, its
// y axis over an all-zero day, the push rule by minute, the dashboard's
// corner and its amount texts.
#include "app/module/utils/handicap/fund/fund_distribution.h"
#include "app/module/utils/handicap/fund/fund_flow_dashboard.h"
#include "app/module/utils/handicap/fund/fund_flows.h"
#include "app/module/utils/handicap/fund/fund_in_outflow.h"
#include "app/module/utils/handicap/fund/fund_pie_chart.h"
#include "app/module/utils/handicap/fund/realtime_fund_flows_chart.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qorvi;
using namespace qorvi::module::handicap;
using charts::LabelAlignment;
using core::MarketType;
using module::TradeDayType;
using quote::CapitalDistributionModel;
using quote::CapitalFlowModel;
using quote::MoneyUnitEnum;

namespace {

CapitalDistributionModel record(std::array<double, 4> in, std::array<double, 4> out, std::optional<double> inTotal,
                                std::optional<double> outTotal) {
  CapitalDistributionModel m(QStringLiteral("00700.hk"));
  m.capitalInLarge = in[0];
  m.capitalInBig = in[1];
  m.capitalInMid = in[2];
  m.capitalInSmall = in[3];
  m.capitalOutLarge = out[0];
  m.capitalOutBig = out[1];
  m.capitalOutMid = out[2];
  m.capitalOutSmall = out[3];
  m.capitalInTotal = inTotal;
  m.capitalOutTotal = outTotal;
  return m;
}

CapitalDistributionModel withUnit(CapitalDistributionModel m) {
  if (distributionUnit(m) == MoneyUnitEnum::hundredMillion) m.unit = MoneyUnitEnum::hundredMillion;
  return m;
}

CapitalFlowModel minute(const char* date, double total = 0) {
  CapitalFlowModel m;
  m.symbol = QStringLiteral("00700.hk");
  if (date) m.date = QString::fromLatin1(date);
  m.totalFunds = total;
  return m;
}

void useTheme(const theme::ThemeType& type) { theme::AppTheme::instance().setThemeType(type); }

TEST(FundDistributionRules, TheUnitFollowsTheLargerAbsoluteTotalAndTheAmountsReadInIt) {
  struct Case {
    double in, out;
    MoneyUnitEnum unit;
    double amount;
    QString text;
  } cases[] = {
      {120'000'000, 30'000'000, MoneyUnitEnum::hundredMillion, 60'000'000, QStringLiteral("0.60")},
      {99'999'999, 0, MoneyUnitEnum::tenThousand, 12'345'678, QStringLiteral("1234.57")},
      {250'000'000, 90'000'000, MoneyUnitEnum::hundredMillion, 90'000'000, QStringLiteral("0.90")},
      {10, -100'000'000, MoneyUnitEnum::hundredMillion, 250'000'000, QStringLiteral("2.50")},
  };
  for (const Case& c : cases) {
    const CapitalDistributionModel m = record({1, 1, 1, 1}, {1, 1, 1, 1}, c.in, c.out);
    EXPECT_EQ(distributionUnit(m), c.unit) << c.in;
    EXPECT_EQ(fundAmountText(c.amount, c.unit), c.text) << c.in;
  }
  EXPECT_EQ(distributionUnit(record({}, {}, std::nullopt, std::nullopt)), MoneyUnitEnum::tenThousand);
}

TEST(FundDistributionRules, TheCachedRecordHasItsStrayValuesBelowOneHundredZeroed) {
  CapitalDistributionModel cached = record({50, 5000, 99.99, 100}, {-50, 0, 0.5, 1e6}, 5150, 1e6);
  cached.time = QStringLiteral("2024-03-08 10:31:00");
  const CapitalDistributionModel shown = parseModel(cached);
  EXPECT_EQ(shown.capitalInLarge, 0.0);
  EXPECT_EQ(shown.capitalInBig, 5000.0);
  EXPECT_EQ(shown.capitalInMid, 0.0);
  EXPECT_EQ(shown.capitalInSmall, 100.0);
  EXPECT_EQ(shown.capitalOutLarge, -50.0);
  EXPECT_EQ(shown.capitalOutMid, 0.0);
  EXPECT_EQ(shown.capitalOutSmall, 1e6);
  EXPECT_EQ(shown.time, cached.time);
  EXPECT_EQ(shown.symbol, cached.symbol);

  // 50 shows 0.00 with the sliver, 5,000 shows 0.50.
  FundInOutflow bars(withUnit(shown), 20, 120);
  EXPECT_EQ(bars.inFlowItems()[0].amountText(), QStringLiteral("0.00"));
  EXPECT_DOUBLE_EQ(bars.inFlowItems()[0].shownRatio(), 0.01);
  EXPECT_EQ(bars.inFlowItems()[1].amountText(), QStringLiteral("0.50"));
}

TEST(FundDistributionRules, BarItemsTakeAbsoluteAmountsRatiosAgainstTheSideMaximumAndOpacityBySize) {
  const CapitalDistributionModel m = record({40'000, 30'000, 20'000, 10'000}, {0, -5'000, std::nan(""), 0}, 100'000, 5'000);
  const auto in = generateFlowItems(m, true);
  const double ratios[] = {1.0, 0.75, 0.5, 0.25};
  const double opacities[] = {0.25, 0.5, 0.75, 1.0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(in[i].ratio, ratios[i]);
    EXPECT_DOUBLE_EQ(in[i].opacity(), opacities[i]);
    EXPECT_EQ(in[i].index, i);
    EXPECT_FALSE(in[i].reversed);
    EXPECT_EQ(in[i].valueType, module::quotes::ValueType::rise);
  }
  const auto out = generateFlowItems(m, false);
  EXPECT_TRUE(out[1].reversed);
  EXPECT_EQ(out[1].valueType, module::quotes::ValueType::fall);
  EXPECT_DOUBLE_EQ(out[1].value, 5'000);
  EXPECT_DOUBLE_EQ(out[1].ratio, 1.0);
  EXPECT_EQ(out[1].amountText(), QStringLiteral("0.50"));
  // No number and 0 both show the sliver.
  EXPECT_DOUBLE_EQ(out[2].shownRatio(), 0.01);
  EXPECT_DOUBLE_EQ(out[0].shownRatio(), 0.01);

  const auto zero = generateFlowItems(record({0, 0, 0, 0}, {1, 2, 3, 4}, 0, 10), true);
  for (const InOutflowItem& item : zero) {
    EXPECT_EQ(item.value, 0);
    EXPECT_EQ(item.ratio, 0);
    EXPECT_EQ(item.amountText(), QStringLiteral("0.00"));
  }
}

TEST(FundDistributionRules, BarsGrowOutwardFromTheMiddleInTheirSizeOpacity) {
  useTheme(theme::pcLightTheme());
  FundInOutflow bars(record({40'000, 30'000, 20'000, 10'000}, {10'000, 0, 0, 0}, 100'000, 10'000), 20, 120);
  bars.resize(400, 120);
  bars.show();
  qorvi::test::drainEvents();
  const QRectF in = bars.inColumn();
  const QRectF out = bars.outColumn();
  const QRectF full = bars.inFlowItems()[0].barRect(bars.rowBox(in, 0), &bars);
  const QRectF quarter = bars.inFlowItems()[3].barRect(bars.rowBox(in, 3), &bars);
  EXPECT_NEAR(full.right(), in.right(), 0.01);
  EXPECT_NEAR(quarter.right(), in.right(), 0.01);
  EXPECT_NEAR(quarter.width(), full.width() / 4, 0.5);
  const QRectF outBar = bars.outFlowItems()[0].barRect(bars.rowBox(out, 0), &bars);
  EXPECT_NEAR(outBar.left(), out.left(), 0.01);
  const QRectF sliver = bars.outFlowItems()[1].barRect(bars.rowBox(out, 1), &bars);
  EXPECT_NEAR(sliver.width(), outBar.width() * 0.01, 0.05);
  EXPECT_EQ(full.height(), 6);

  const QImage image = bars.grab().toImage();
  const QColor rise = theme::AppTheme::instance().color().raise;
  const QColor smallBar = image.pixelColor(quarter.center().toPoint());
  EXPECT_NEAR(smallBar.red(), rise.red(), 3);
  // The extra-large bar is the rise colour at a quarter: far paler than the small one.
  const QColor bigBar = image.pixelColor(full.center().toPoint());
  const auto distance = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
  };
  EXPECT_GT(distance(bigBar, rise), distance(smallBar, rise) + 60);
  const QString texts = qorvi::test::textsOf(qorvi::test::paintedTexts(&bars)).join(u'|');
  for (const char* t : {"特大", "大单", "中单", "小单", "流入", "流出", "10.00", "1.00", "4.00"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
  }
}

TEST(FundPieChartRules, TheCentreShowsTheNetFlowBySign) {
  useTheme(theme::pcLightTheme());
  const theme::CustomColor& palette = theme::AppTheme::instance().color();
  struct Case {
    double in, out;
    QString label;
    QString value;
    QColor color;
  } cases[] = {
      {60'000, 40'000, QStringLiteral("净流入"), QStringLiteral("2.00"), palette.raise},
      {0, 0, QStringLiteral("净流入"), QStringLiteral("0.00"), palette.flat},
      {0, 1'500'000, QStringLiteral("净流出"), QStringLiteral("150.00"), palette.fall},
  };
  for (const Case& c : cases) {
    FundPieChart pie(withUnit(record({c.in, 0, 0, 0}, {c.out, 0, 0, 0}, c.in, c.out)));
    EXPECT_EQ(pie.netLabelText(), c.label) << c.in;
    EXPECT_EQ(pie.netValueText(), c.value) << c.in;
    EXPECT_EQ(pie.netValueColor(), c.color) << c.in;
  }
}

TEST(FundPieChartRules, SlicesAreSharesOfTheWholeAndEmptySizesHaveNone) {
  useTheme(theme::pcLightTheme());
  FundPieChart pie(record({30'000, 0, 20'000, 10'000}, {0, 40'000, 0, 0}, 60'000, 40'000));
  ASSERT_EQ(pie.inFlows().size(), 3u);
  ASSERT_EQ(pie.outFlows().size(), 1u);
  const charts::PieChartParams params = pie.chartParams();
  ASSERT_EQ(params.series.size(), 2u);
  const auto& inSerie = *params.series[0];
  EXPECT_DOUBLE_EQ(inSerie.values()[0], 0.3);
  EXPECT_EQ(inSerie.label(inSerie.values()[0]), QStringLiteral("30.00%"));
  EXPECT_EQ(inSerie.style().direction, charts::PieChartSerieDirection::antiClockwise);
  EXPECT_EQ(inSerie.style().emptyColor, QColor::fromRgba(0xFFF4F6F7));
  EXPECT_FALSE(inSerie.isSkipDrawWhenEmpty());
  EXPECT_EQ(inSerie.style().outerRadius, 58);
  EXPECT_EQ(inSerie.style().innerRadius, 40);
  EXPECT_EQ(inSerie.style().leadingLineLength, 15);
  EXPECT_EQ(inSerie.style().span, 0.5);
  const auto& outSerie = *params.series[1];
  EXPECT_TRUE(outSerie.isSkipDrawWhenEmpty());
  EXPECT_DOUBLE_EQ(outSerie.values()[0], 0.4);
  // The extra-large inflow slice: the rise colour at a quarter.
  EXPECT_NEAR(inSerie.sectorColor(0).alphaF(), 0.25, 0.01);

  useTheme(theme::pcDarkTheme());
  FundPieChart dark(record({0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0));
  const charts::PieChartParams empty = dark.chartParams();
  EXPECT_TRUE(dark.inFlows().empty());
  EXPECT_EQ(empty.series[0]->style().emptyColor, QColor::fromRgba(0xFF262830));
  useTheme(theme::pcLightTheme());
}

TEST(FundFlowAxis, TheXAxisSpansTheMarketsDayWithItsStopsAndTexts) {
  const auto full = std::optional<TradeDayType>(TradeDayType::full_day);
  const auto half = std::optional<TradeDayType>(TradeDayType::half_day);
  using Stops = std::vector<std::pair<int, LabelAlignment>>;
  struct Case {
    MarketType market;
    std::optional<TradeDayType> day;
    int length;
    Stops stops;
    QStringList texts;
  } cases[] = {
      {MarketType::hk, full, 330,
       {{0, LabelAlignment::bottomRight}, {150, LabelAlignment::bottomCenter}, {330, LabelAlignment::bottomLeft}},
       {"9:30", "12:00/13:00", "16:00"}},
      {MarketType::hk, std::nullopt, 330,
       {{0, LabelAlignment::bottomRight}, {150, LabelAlignment::bottomCenter}, {330, LabelAlignment::bottomLeft}},
       {"9:30", "12:00/13:00", "16:00"}},
      {MarketType::hk, half, 150, {{0, LabelAlignment::bottomRight}, {150, LabelAlignment::bottomLeft}}, {"9:30", "12:00"}},
      {MarketType::us, full, 390, {{0, LabelAlignment::bottomRight}, {390, LabelAlignment::bottomLeft}}, {"9:30", "16:00"}},
      {MarketType::us, half, 210, {{0, LabelAlignment::bottomRight}, {210, LabelAlignment::bottomLeft}}, {"9:30", "13:00"}},
      {MarketType::sh, full, 240,
       {{0, LabelAlignment::bottomRight}, {120, LabelAlignment::bottomCenter}, {240, LabelAlignment::bottomLeft}},
       {"9:30", "11:30/13:00", "15:00"}},
      {MarketType::sz, half, 240,
       {{0, LabelAlignment::bottomRight}, {120, LabelAlignment::bottomCenter}, {240, LabelAlignment::bottomLeft}},
       {"9:30", "11:30/13:00", "15:00"}},
      {MarketType::unknown, half, 330, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.market));
    EXPECT_EQ(fundFlowXAxisLength(c.market, c.day), c.length);
    const Stops stops = fundFlowXAxisStops(c.market, c.day);
    EXPECT_EQ(stops, c.stops);
    QStringList texts;
    for (const auto& [x, _] : stops) texts << fundFlowXAxisLabel(x, c.day);
    EXPECT_EQ(texts, c.texts);
  }
  EXPECT_EQ(fundFlowXAxisLabel(77, full), QStringLiteral("77"));
}

TEST(FundFlowAxis, AnAllZeroOrEmptyDayGivesAFiniteYRange) {
  for (const charts::Range& r : {charts::Range{0, 0}, charts::Range{INFINITY, -INFINITY},
                                 charts::Range{-INFINITY, INFINITY}, charts::Range{NAN, NAN}}) {
    const charts::Range y = fundFlowYRange(r);
    EXPECT_TRUE(y.isFinite()) << charts::toString(r).toStdString();
    EXPECT_LT(y.min, 0);
    EXPECT_GT(y.max, 0);
  }
  const charts::Range single = fundFlowYRange({5e6, 5e6});
  EXPECT_TRUE(single.isFinite());
  EXPECT_LT(single.min, 5e6);
  EXPECT_GT(single.max, 5e6);
  // A real day: widened and rounded outward.
  const charts::Range day = fundFlowYRange({-1234, 5678});
  EXPECT_LE(day.min, -1234);
  EXPECT_GE(day.max, 5678);
}

TEST(FundFlowPushes, TheSameMinuteReplacesALaterOneAppendsAnEarlierOrDatelessOneChangesNothing) {
  std::vector<CapitalFlowModel> points;
  EXPECT_TRUE(applyCapitalFlowPush(points, minute("2024-03-08 10:30:00", 1)));
  EXPECT_TRUE(applyCapitalFlowPush(points, minute("2024-03-08 10:31:00", 2)));
  // Same minute, other seconds: replaces.
  EXPECT_TRUE(applyCapitalFlowPush(points, minute("2024-03-08 10:31:40", 3)));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points.back().totalFunds, 3.0);
  EXPECT_FALSE(applyCapitalFlowPush(points, minute("2024-03-08 10:30:59", 9)));
  EXPECT_FALSE(applyCapitalFlowPush(points, minute(nullptr, 9)));
  EXPECT_FALSE(applyCapitalFlowPush(points, minute("garbage", 9)));
  EXPECT_EQ(points.size(), 2u);
  EXPECT_TRUE(applyCapitalFlowPush(points, minute("2024-03-08 10:32:00", 4)));
  EXPECT_EQ(points.size(), 3u);
  EXPECT_EQ(points.back().totalFunds, 4.0);
}

TEST(FundFlowDashboardRules, TheCornerFollowsThePointerAwayFromTheEdges) {
  using A = DashboardAlignment;
  struct Case {
    A current;
    std::optional<qreal> x;
    A next;
  } cases[] = {
      {A::none, 50, A::topRight},   {A::topLeft, 99, A::topRight}, {A::none, 300, A::topLeft},
      {A::topRight, 300, A::topRight}, {A::topRight, 401, A::topLeft}, {A::topLeft, std::nullopt, A::none},
      {A::none, 100, A::topLeft},
  };
  for (const Case& c : cases) EXPECT_EQ(nextDashboardAlignment(c.current, c.x, 500), c.next) << c.x.value_or(-1);
}

TEST(FundFlowDashboardRules, AmountsAreSignedWithUnitsAndColouredBySign) {
  useTheme(theme::pcLightTheme());
  CapitalFlowModel m = minute("2024-03-08 10:31:00", 12'345);
  m.capitalLargeFunds = -250'000'000;
  m.capitalBigFunds = 0;
  m.capitalMidFunds = std::nullopt;
  m.capitalSmallFunds = 3e12;
  FundFlowDashboard board(m);
  EXPECT_EQ(board.timeText(), QStringLiteral("2024-03-08 10:31"));
  const std::vector<_Row> rows = board.rows();
  ASSERT_EQ(rows.size(), 5u);
  const QStringList labels{"整体", "特大单", "大单", "中单", "小单"};
  const QStringList amounts{"+1.23万", "-2.50亿", "0.00", "--", "+3.00万亿"};
  const theme::CustomColor& c = theme::AppTheme::instance().color();
  const QColor colours[] = {c.raise, c.fall, c.flat, c.flat, c.raise};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].label, labels[int(i)]);
    EXPECT_EQ(_Row::amountText(rows[i].amount), amounts[int(i)]);
    EXPECT_EQ(rows[i].amountColor(&board), colours[i]);
  }
  EXPECT_EQ(board.width(), 100);
  EXPECT_TRUE(board.testAttribute(Qt::WA_TransparentForMouseEvents));
  board.setModel(minute("bad"));
  EXPECT_EQ(board.timeText(), QStringLiteral("--"));
}

}  // namespace
