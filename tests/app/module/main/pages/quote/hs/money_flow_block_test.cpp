// The mainland overview's money-flow block: the chart's axes, labels, value
// rows and legend over the view model's series; against the simulator the
// period buttons' reloads, the tab switch with its date and refresh; and
// the block drawn offscreen in both themes, north and south.
#include "../../../../../quote/http/quote_sim_fixture.h"
#include "app/module/main/pages/quote/hs/hs_money_flow_container.h"
#include "app/module/main/pages/quote/hs/money_flow_page.h"
#include "app/module/main/pages/quote/hs/money_flow_view_model.h"
#include "app/module/utils/finance/charts/mix_chart.h"
#include "app/module/utils/market/hsg/fetch.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/panel/title_panel.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/text/overlay_on_flow.h"
#include "app_theme/app_theme.h"
#include "app_theme/money_flow_page_style.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using finance::MixChartDataItem;
using market::hsg::Direction;
using market::hsg::Period;

const QString kNorthBalance = QStringLiteral("/v3/stockConnect/connectBalance");
const QString kSouthNet = QStringLiteral("/v1/stockConnect/netTurnover");

market::hsg::ChartItems series(int n, double value = 0) {
  market::hsg::ChartItems out;
  for (int i = 0; i < n; ++i) out.emplace_back(QStringLiteral("L%1").arg(i), std::vector<std::optional<double>>{value, value, value});
  return out;
}

QStringList shownLabels(const finance::MixChartParams& p) {
  QStringList out;
  for (int i = 0; i < int(p.data.size()); ++i) {
    const QString l = p.xLabelFormatter(p.data[std::size_t(i)].label, i);
    if (!l.isEmpty()) out << QStringLiteral("%1=%2").arg(i).arg(l);
  }
  return out;
}

// The chart over a view model that loads nothing: the store is set by hand.
class MoneyFlowChartTest : public ::testing::Test {
protected:
  void SetUp() override { l10n::L10n::load(QStringLiteral("zh_CN")); }
  MoneyFlowViewModel model;
};

TEST_F(MoneyFlowChartTest, TheXLabelsOfTheDayAndThePeriods) {
  model.store().northNowChartData = series(242);
  model.store().southNowChartData = series(331);
  model.store().northDayChartData = series(30);
  NetInChart north(model, FlowType::north);
  NetInChart south(model, FlowType::south);
  // North opens on "日K", south on "分时".
  EXPECT_EQ(north.selectedIndex(), 1);
  EXPECT_EQ(south.selectedIndex(), 0);
  EXPECT_EQ(shownLabels(north.chartParams()), (QStringList{"0=L0", "10=L10", "20=L20", "29=L29"}));
  north.select(0);
  EXPECT_EQ(shownLabels(north.chartParams()), (QStringList{"0=L0", "121=11:30/13:00", "241=L241"}));
  EXPECT_EQ(shownLabels(south.chartParams()), (QStringList{"0=L0", "165=12:00/13:00", "330=L330"}));
  model.store().southTradeDayType = TradeDayType::half_day;
  EXPECT_EQ(shownLabels(south.chartParams()), (QStringList{"0=L0", "330=L330"}));
}

TEST_F(MoneyFlowChartTest, AxesRowsHeightAndTheLegendGroups) {
  model.store().northDayChartData = series(30);
  NetInChart north(model, FlowType::north);
  const finance::MixChartParams p = north.chartParams();
  EXPECT_EQ(p.leftAxisFormatter(0, 0), QStringLiteral("0.00"));
  EXPECT_EQ(p.leftAxisFormatter(1'234'567'890, 0), QStringLiteral("12.35"));
  EXPECT_EQ(p.rightAxisFormatter(0, 0), QStringLiteral("--"));
  EXPECT_EQ(p.rightAxisFormatter(3021.456, 0), QStringLiteral("3021.46"));
  EXPECT_EQ(p.leftAxisTitle, QStringLiteral("资金净流入(亿)"));
  EXPECT_EQ(p.rightAxisTitle, QStringLiteral("价格指数"));
  // Bars for the periods, a line for the day.
  ASSERT_EQ(p.series.size(), 3u);
  EXPECT_FALSE(p.series[0].isLine);
  EXPECT_EQ(p.series[1].color, QColor(184, 132, 230));
  EXPECT_EQ(p.series[2].color, QColor(0, 192, 204));
  EXPECT_FALSE(p.series[2].visible);
  // Four value rows above 145 px, else three; the legend takes 41 under the chart.
  EXPECT_EQ(NetInChart::valueRows(146), 4);
  EXPECT_EQ(NetInChart::valueRows(145), 3);
  EXPECT_EQ(NetInChart::chartHeight(200), 159);
  north.resize(600, 2 + 20 + 15 + 160);
  QCoreApplication::processEvents();
  EXPECT_EQ(north.chart()->chartConfig().lineCount, 4);

  // The legend shows one index line at a time.
  finance::MixChart* chart = north.chart();
  chart->onBarTap(2);
  EXPECT_FALSE(chart->series()[1].visible);
  EXPECT_TRUE(chart->series()[2].visible);
  chart->onBarTap(1);
  EXPECT_TRUE(chart->series()[1].visible);
  EXPECT_FALSE(chart->series()[2].visible);
  // Southbound has one index line, in no group.
  NetInChart south(model, FlowType::south);
  ASSERT_EQ(south.chartParams().series.size(), 2u);
  EXPECT_EQ(south.chartParams().series[1].name, QStringLiteral("恒生指数"));
  EXPECT_FALSE(south.chartParams().series[1].group.has_value());
}

// ------------------------------------------------------------ against the simulator

struct Theme {
  bool light;
};

class MoneyFlowBlockSim : public quote::test::QuoteSimFixture, public ::testing::WithParamInterface<Theme> {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    quote::CacheManager::shared().resetForTesting();
    theme::AppTheme::of(nullptr).setThemeType(GetParam().light ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    root.reset();
    qorvi::test::drainEvents();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    quote::CacheManager::shared().resetForTesting();
    QuoteSimFixture::TearDown();
  }

  HSMoneyFlowContainer* show() {
    root = std::make_unique<QWidget>();
    root->resize(880, 420);
    auto* block = new HSMoneyFlowContainer(root.get());
    block->resize(root->size());
    root->show();
    EXPECT_TRUE(qorvi::test::waitUntil(
        [&] {
          const auto& s = block->model().store();
          return s.northFundsDate.value() && !s.northDayChartData.value().empty() && s.southFundsDate.value();
        },
        20000));
    qorvi::test::drainEvents(10);
    return block;
  }

  std::unique_ptr<QWidget> root;
};

TEST_P(MoneyFlowBlockSim, NorthThenSouthDrawnWithTheirDatesOverviewAndButtons) {
  HSMoneyFlowContainer* block = show();
  MoneyFlowPage* page = block->page();
  ASSERT_NE(page, nullptr);
  const auto& s = block->model().store();
  EXPECT_EQ(page->dateText(), QStringLiteral("更新：") + s.northFundsDate.value()->toString(QStringLiteral("yyyy-MM-dd")));
  // Northbound explains its figures; southbound has no question mark.
  ASSERT_NE(page->flow(FlowType::north)->overview()->tip(), nullptr);
  EXPECT_TRUE(page->flow(FlowType::north)->overview()->tip()->text().startsWith(QStringLiteral("沪深港交易所")));
  EXPECT_EQ(page->flow(FlowType::south)->overview()->tip(), nullptr);
  EXPECT_LE(page->flow(FlowType::north)->overview()->boxRect().width(), 560);

  const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(block)).join(QString());
  for (const char* t : {"资金概况", "A股通(北向)", "港股通(南向)", "资产实时概览", "成交总额", "分时", "日K", "周K", "月K", "更新："}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.toStdString();
  }
  // The selected period button ("日K") in gold, its text bold.
  NetInChart* chart = page->flow(FlowType::north)->netInChart();
  const QImage image = chart->grab().toImage();
  const QRectF day = chart->buttonRect(1);
  // Its border gold; inside, gold at 5 % over the page.
  EXPECT_EQ(image.pixelColor(int(day.left()), int(day.center().y())), QColor::fromRgba(theme::MoneyFlowPageStyle::kGold));
  const QColor inside = image.pixelColor(int(day.left()) + 2, int(day.top()) + 2);
  EXPECT_GT(inside.red(), inside.blue());
  EXPECT_NE(image.pixelColor(int(chart->buttonRect(2).center().x()), int(day.top())), QColor::fromRgba(theme::MoneyFlowPageStyle::kGold));
  EXPECT_NE(chart->chart()->canvas(), nullptr);

  // "周K": one balance request for the week.
  sim->clearRequests();
  QMouseEvent press(QEvent::MouseButtonPress, chart->buttonRect(2).center(), chart->mapToGlobal(chart->buttonRect(2).center()),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(chart, &press);
  EXPECT_EQ(chart->selectedIndex(), 2);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !sim->requests(kNorthBalance).isEmpty(); }, 8000));
  qorvi::test::drainEvents(5);
  EXPECT_EQ(sim->requests(kNorthBalance).size(), 1);
  EXPECT_EQ(sim->requests(kNorthBalance).first().json().value_or(Json())["period"], 2);

  // The southbound tab: its date in the header and the block's refresh reloads south.
  page->tabController()->setIndex(1);
  qorvi::test::drainEvents(5);
  EXPECT_EQ(s.moneyFlowDirection.value(), Direction::SB);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return s.southFundsDate.value().has_value(); }, 8000));
  EXPECT_EQ(page->dateText(), QStringLiteral("更新：") + s.southFundsDate.value()->toString(QStringLiteral("yyyy-MM-dd")));
  sim->clearRequests();
  qorvi::async::blockingWait(block->model().refreshData());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !sim->requests(kSouthNet).isEmpty(); }, 8000));
  const QImage south = page->grab().toImage();
  EXPECT_FALSE(south.isNull());
  const QString southTexts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(page->flow(FlowType::south))).join(QString());
  for (const char* t : {"净买入", "净流入", "剩余额度"}) {
    EXPECT_TRUE(southTexts.contains(QString::fromUtf8(t))) << t << " in " << southTexts.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, MoneyFlowBlockSim, ::testing::Values(Theme{true}, Theme{false}),
                         [](const auto& info) { return info.param.light ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::main

namespace qorvi::module::main {
namespace {

class StockConnectPageSim : public quote::test::QuoteSimFixture {};

// The quote centre's rank pages: no date in the body, rows that are not maps
// passed over; the market tab's fetch refuses such a page.
TEST_F(StockConnectPageSim, QuoteCentrePagesSkipNonMapRowsAndSendNoDate) {
  const QString path = QStringLiteral("/v1/stockConnect/rank/changeRate");
  const Json answer{{"list", Json::array({Json{{"symbol", "600519.sh"}, {"changeRate", 2.5}}, 7, "x"})}, {"isLastPage", true}};
  sim->enqueue(path, sim::HttpReply::quote(answer));
  auto page = async::blockingWait(
      market::hsg::fetchChangeRateRankPage(Direction::NB, 1, QStringLiteral("changeRate"), 1, 50));
  ASSERT_TRUE(page.isSuccess());
  EXPECT_EQ(page.success().list.size(), 1u);
  Json body = onlyBody(path);
  EXPECT_FALSE(body.contains("date"));
  EXPECT_EQ(body["pageSize"], 50);
  sim->clearRequests();
  sim->enqueue(path, sim::HttpReply::quote(answer));
  auto strict = async::blockingWait(market::hsg::fetchChangeRateRank(Direction::NB, 1, QStringLiteral("changeRate"), 1));
  EXPECT_FALSE(strict.isSuccess());
  // The fetcher's own body holds the null date.
  EXPECT_EQ(market::hsg::rankRequest(QStringLiteral("changeRate"), Direction::NB, 1, QStringLiteral("changeRate"), 1).body["date"],
            nullptr);
}

}  // namespace
}  // namespace qorvi::module::main
