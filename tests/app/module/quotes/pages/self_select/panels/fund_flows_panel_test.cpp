// The self-select page's fund-flows panel against the simulated broker, its
// minute reloads on a fake clock: the column width rule, the cached record's
// stray values, the unit and the ring's net amount, a missing time, a click
// on the chart opening the company data window on its first tab, a failed
// first load that a later reload makes show, and the panel in both themes.
#include "app/module/quotes/pages/self_select/index/fund_flows_container.h"
#include "app/module/quotes/pages/self_select/index/fund_flows_page.h"
#include "app/module/quotes/pages/self_select/index/fund_flows_view_model.h"
#include "app/module/quotes/pages/self_select/index/fund_flows_widget.h"
#include "app/module/quotes/pages/self_select/index/fund_inout_flow_widget.h"
#include "app/module/quotes/pages/self_select/index/fund_pie_chart_widget.h"
#include "app/module/utils/handicap/fund/fund_flows.h"
#include "app/module/utils/handicap/fund/fund_in_outflow.h"
#include "app/module/utils/handicap/fund/fund_pie_chart.h"
#include "app/module/utils/handicap/fund/realtime_fund_flows_chart.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/status/status_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "simulator/capital_flow_book.h"
#include "simulator/http_reply.h"
#include "simulator/universe.h"
#include "support/painted_texts.h"

#include "../../../../utils/handicap/fund/fund_sim_fixture.h"
#include "window_channel_recorder.h"
#include "support/test_support.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace qorvi::module::quotes::test {
namespace {

const QString kSymbol = QStringLiteral("00700.hk");
const QString kDistribution = QStringLiteral("/v3/capital/distribution");

Json distribution(double in, double out, bool withTime = true) {
  Json j{{"symbol", kSymbol.toStdString()}, {"capitalInTotal", in},      {"capitalOutTotal", out},
         {"capitalInLarge", in / 2},        {"capitalInBig", in / 2},    {"capitalOutLarge", out / 2},
         {"capitalOutMid", out / 2}};
  if (withTime) j["time"] = "2024-03-08 10:31:00";
  return j;
}

class FundFlowsPanelTest : public handicap::test::FundSimFixture {
protected:
  void SetUp() override {
    FundSimFixture::SetUp();
    (void)WindowChannelRecorder::instance();
  }
  void TearDown() override {
    panel.reset();
    FundSimFixture::TearDown();
  }

  FundFlowsContainer* show(int width, const QString& symbol = kSymbol) {
    panel = std::make_unique<FundFlowsContainer>(symbol, core::MarketType::hk, nullptr, fake);
    panel->resize(width, 252);
    panel->show();
    return panel.get();
  }

  // The row is up once the status view's load answered content.
  bool waitForRow() {
    return qorvi::test::waitUntil([&] { return panel->page() && panel->page()->row(); });
  }

  clock::FakeClock fake;
  std::unique_ptr<FundFlowsContainer> panel;
};

TEST_F(FundFlowsPanelTest, ColumnsFollowTheWidthRule) {
  struct Case {
    double width;
    int column;
  };
  for (const Case& c : {Case{1100, 366}, Case{900, 340}, Case{1600, 512}, Case{1022, 340}, Case{1538, 512},
                        Case{1539, 512}, Case{1280, 426}, Case{std::nan(""), 340}}) {
    EXPECT_EQ(FundFlowsPage::columnWidthFor(c.width), c.column) << c.width;
  }
  for (const Case& c : {Case{1100, 366}, Case{900, 340}, Case{1600, 512}}) {
    SCOPED_TRACE(c.width);
    FundFlowsContainer* shown = show(static_cast<int>(c.width));
    ASSERT_TRUE(waitForRow());
    qorvi::test::drainEvents();
    FundFlowsPage* page = shown->page();
    EXPECT_EQ(page->lastWidth(), static_cast<int>(c.width));
    EXPECT_EQ(page->itemWidth(), c.column);
    const auto* flows = page->row()->findChild<FundFlowsWidget*>();
    ASSERT_NE(flows, nullptr);
    EXPECT_EQ(flows->width(), c.column);
    EXPECT_EQ(flows->x(), 2 * (c.column + 1));
    // Only the narrow panel scrolls sideways.
    EXPECT_EQ(page->scrollArea()->horizontalScrollBar()->maximum() > 0, c.width < 1022);
  }
}

TEST_F(FundFlowsPanelTest, ACachedSmallAmountShowsAsZeroUntilTheFirstAnswer) {
  const QString symbol = QStringLiteral("00005.hk");
  quote::CacheManager& cache = quote::CacheManager::shared();
  (void)cache.getQuoteModel(symbol);
  quote::CapitalDistributionModel& held = *cache.getCapitalDistribution(symbol);
  held.capitalInSmall = 57;
  held.capitalInBig = 5'000;
  held.capitalOutSmall = 100;
  FundFlowsViewModel model(symbol, core::MarketType::hk, fake);
  EXPECT_EQ(model.model().capitalInSmall, 0.0);
  EXPECT_EQ(model.model().capitalInBig, 5'000.0);
  EXPECT_EQ(model.model().capitalOutSmall, 100.0);
  EXPECT_FALSE(model.model().capitalInTotal.has_value());
  EXPECT_EQ(model.model().unit, quote::MoneyUnitEnum::tenThousand);
}

TEST_F(FundFlowsPanelTest, TheUnitTheRingsNetAndAMissingTime) {
  sim->enqueue(kDistribution, sim::HttpReply::quote(distribution(0.9e8, 1.5e8, false)));
  sim->enqueue(kDistribution, sim::HttpReply::quote(distribution(0.9e8, 1.5e8, false)));
  show(1100);
  ASSERT_TRUE(waitForRow());
  qorvi::test::drainEvents();
  auto* pie = panel->page()->row()->findChild<FundPieChartWidget*>();
  auto* bars = panel->page()->row()->findChild<FundInoutFlowWidget*>();
  ASSERT_TRUE(pie && bars);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return panel->model().model().capitalOutTotal == 1.5e8; }));
  EXPECT_EQ(pie->titleText(), QStringLiteral("资金分布单位:亿元"));
  EXPECT_EQ(pie->pieChart()->netLabelText(), QStringLiteral("净流出"));
  EXPECT_EQ(pie->pieChart()->netValueText(), QStringLiteral("0.60"));
  EXPECT_EQ(bars->updateText(), QStringLiteral("更新时间: --"));

  // The simulator's own record of a large cap crosses into 亿.
  sim->clearRequests();
  fake.advance(FundFlowsViewModel::kReloadPeriod);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return panel->model().model().time.has_value(); }));
  EXPECT_EQ(sim->requests(kDistribution).size(), 1);
  EXPECT_EQ(sim->requests(kDistribution).last().json().value_or(Json()).value("symbol", ""), kSymbol.toStdString());
  EXPECT_EQ(pie->titleText(), QStringLiteral("资金分布单位:亿元"));
  EXPECT_EQ(bars->updateText(), QStringLiteral("更新时间: ") + *panel->model().model().time);
}

TEST_F(FundFlowsPanelTest, ASmallCapOfTheSimulatorShowsInWanWithItsTrickle) {
  // A traded Hong Kong stock whose record stays below 10^8.
  QString symbol;
  for (const sim::Security& s : sim->universe().securities(sim::Exchange::hk)) {
    if (s.kind != sim::SecurityKind::stock) continue;
    const Json d = sim::capital_flow::distributionJson(sim->universe(), s.symbol, qorvi::test::now());
    const double larger = d.contains("capitalInTotal")
                              ? std::max(d["capitalInTotal"].get<double>(), d["capitalOutTotal"].get<double>())
                              : 0;
    if (larger > 1e6 && larger < 1e8) {
      symbol = s.symbol;
      break;
    }
  }
  ASSERT_FALSE(symbol.isEmpty());
  show(1100, symbol);
  ASSERT_TRUE(waitForRow());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return panel->model().model().time.has_value(); }));
  qorvi::test::drainEvents();
  auto* pie = panel->page()->row()->findChild<FundPieChartWidget*>();
  auto* bars = panel->page()->row()->findChild<FundInoutFlowWidget*>();
  ASSERT_TRUE(pie && bars);
  EXPECT_EQ(pie->titleText(), QStringLiteral("资金分布单位:万元"));
  // The answer shows as it came: the trickle is kept, not zeroed, and reads
  // in 万 with two decimals.
  const quote::CapitalDistributionModel& m = panel->model().model();
  const double trickle = std::min(m.capitalInSmall.value_or(0), m.capitalOutSmall.value_or(0));
  EXPECT_GT(trickle, 0);
  EXPECT_LT(trickle, 100);
  const auto& items = m.capitalInSmall.value_or(0) < m.capitalOutSmall.value_or(0) ? bars->bars()->inFlowItems()
                                                                                     : bars->bars()->outFlowItems();
  EXPECT_EQ(items.back().amountText(), QString::number(trickle / 1e4, 'f', 2))
      << "the small orders' row";
}

TEST_F(FundFlowsPanelTest, AClickOnTheChartItselfOpensTheCompanyDataOnItsFirstTab) {
  WindowChannelRecorder& windows = WindowChannelRecorder::instance();
  windows.created.clear();
  show(1100);
  ASSERT_TRUE(waitForRow());
  qorvi::test::drainEvents();
  auto* column = panel->page()->row()->findChild<FundFlowsWidget*>();
  ASSERT_NE(column, nullptr);
  QWidget* chart = column->flows()->chart();
  ASSERT_NE(chart, nullptr);
  QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, QPoint(chart->width() / 2, chart->height() / 2));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !windows.created.empty(); }));
  const Json& asked = windows.created.front()["arguments"];
  EXPECT_EQ(asked.value("type", ""), "f10");
  EXPECT_EQ(asked.value("initialIndex", -1), 0);
  EXPECT_EQ(asked.value("reportIndex", -1), 0);
  EXPECT_EQ(asked["quote_info"].value("symbol", ""), quote::CacheManager::shared().getQuoteModel(kSymbol)->symbol.toStdString());
}

TEST_F(FundFlowsPanelTest, AReloadAfterAFailedFirstLoadShowsTheContent) {
  sim->enqueue(kDistribution, sim::HttpReply::raw(500));
  sim->enqueue(kDistribution, sim::HttpReply::raw(500));
  show(1100);
  ui::StatusContainer* status = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    status = panel->page()->statusContainer();
    return status->status() == ui::WidgetStatus::error && sim->hits(kDistribution) >= 2;
  }));
  qorvi::test::drainEvents();
  EXPECT_EQ(panel->page()->row(), nullptr);
  sim->enqueue(kDistribution, sim::HttpReply::quote(distribution(5'000, 1'000)));
  fake.advance(FundFlowsViewModel::kReloadPeriod);
  ASSERT_TRUE(waitForRow());
  EXPECT_EQ(status->status(), ui::WidgetStatus::content);
  EXPECT_EQ(panel->model().model().capitalInTotal, 5'000.0);
  // A failed reload keeps the record on show.
  int answered = 0;
  const QObject counting;  // ends the count with the test's body
  QObject::connect(&panel->model(), &state::ChangeNotifier::changed, &counting, [&answered] { ++answered; });
  sim->enqueue(kDistribution, sim::HttpReply::raw(500));
  fake.advance(FundFlowsViewModel::kReloadPeriod);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return answered == 1; }));
  EXPECT_EQ(status->status(), ui::WidgetStatus::content);
  EXPECT_EQ(panel->model().model().capitalInTotal, 5'000.0);
  // So does a hostile one: a list where the record should be.
  sim->enqueue(kDistribution, sim::HttpReply::quote(Json::array({1, 2})));
  fake.advance(FundFlowsViewModel::kReloadPeriod);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return answered == 2; }));
  EXPECT_EQ(status->status(), ui::WidgetStatus::content);
  EXPECT_EQ(panel->model().model().capitalInTotal, 5'000.0);
}

TEST_F(FundFlowsPanelTest, ReloadsEveryMinuteWhileShownAndNotOnceGone) {
  show(1100);
  ASSERT_TRUE(waitForRow());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kDistribution) >= 2; }));
  qorvi::test::drainEvents();
  const int opened = sim->hits(kDistribution);
  EXPECT_EQ(opened, 2);  // the container's load and the status view's
  fake.advance(FundFlowsViewModel::kReloadPeriod);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kDistribution) == opened + 1; }));
  EXPECT_TRUE(panel->model().isTimerActive());
  panel.reset();
  fake.advance(FundFlowsViewModel::kReloadPeriod * 3);
  qorvi::test::waitUntil([] { return false; }, 300);
  EXPECT_EQ(sim->hits(kDistribution), opened + 1);
}

TEST_F(FundFlowsPanelTest, RendersInBothThemes) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    const theme::AppTheme& t = theme::AppTheme::instance();
    show(1100);
    ASSERT_TRUE(waitForRow());
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return panel->model().model().time.has_value(); }));
    auto* column = panel->page()->row()->findChild<FundFlowsWidget*>();
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      return column->flows()->chart()->loadStatus() != handicap::LoadStatus::loading;
    }));
    qorvi::test::drainEvents();
    const QImage image = panel->grab().toImage();
    image.save(QDir::current().filePath(QStringLiteral("self_select_fund_flows_%1.png").arg(type->name())));
    const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(panel.get())).join(QString());
    for (const char* s : {"资金分布", "单位:", "更新时间: ", "资金流向", "查看明细", "特大", "中单", "流入: ", "整体", "净流"}) {
      EXPECT_TRUE(texts.contains(QString::fromUtf8(s))) << s;
    }
    // The two 1-px lines between the columns, the panel's ground beside them.
    for (const int x : {366, 2 * 366 + 1}) {
      EXPECT_EQ(image.pixelColor(x, 126), t.color().primaryDivider) << x;
    }
    EXPECT_EQ(image.pixelColor(4, 4), t.color().contentBackground);
    panel.reset();
  }
  theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::quotes::test
