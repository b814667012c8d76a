// The capital distribution and the fund-flow chart against the simulated
// broker: loading, a failed first load and the poll that replaces it, the
// polling ending with the panel, the chart's pushes by minute, its reloads
// (reconnect, visible again, another security), the dashboard's corners
// under synthetic pointer events, a list longer than the day, an all-zero day,
// and both panels rendered in both themes.
#include "app/module/utils/handicap/fund/fund_distribution.h"
#include "app/module/utils/handicap/fund/fund_flow_dashboard.h"
#include "app/module/utils/handicap/fund/fund_flows.h"
#include "app/module/utils/handicap/fund/fund_in_outflow.h"
#include "app/module/utils/handicap/fund/fund_pie_chart.h"
#include "app/module/utils/handicap/fund/realtime_fund_flows_chart.h"
#include "app/core/utils/request/broker_request.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/watchers/inherited_visibility.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/spawn.h"
#include "clock/fake_clock.h"
#include "simulator/http_reply.h"
#include "support/painted_texts.h"

#include "fund_sim_fixture.h"

#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace qorvi::module::handicap::test {
namespace {

using sim::FeedKind;
using sim::Market;

const QString kSymbol = QStringLiteral("00700.hk");
const QString kDistribution = QStringLiteral("/v3/capital/distribution");
const QString kFlow = QStringLiteral("/v3/capital/flow");
constexpr int kCapitalFlowCode = 16;

Json flowItem(const QString& date, double total) {
  return Json{{"symbol", kSymbol.toStdString()}, {"date", date.toStdString()}, {"totalFunds", total},
              {"capitalLargeFunds", total / 4},  {"capitalBigFunds", total / 4},   {"capitalMidFunds", total / 4},
              {"capitalSmallFunds", total / 4},  {"close", 320.0},                 {"changeRate", 0.5}};
}

// `count` minutes from 09:30 of a day far ahead (so the minute the simulator
// pushes on subscribing is older and ignored), values around `value`.
Json flowList(int count, double value = 1e6) {
  Json list = Json::array();
  const QDateTime open(QDate(2099, 3, 9), QTime(9, 30));
  for (int i = 0; i < count; ++i) {
    list.push_back(flowItem(open.addSecs(60 * i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), value * (i % 7 - 3)));
  }
  return list;
}

// Paints of `widget` while `when` holds as they begin.
class PaintsOf final : public QObject {
public:
  PaintsOf(QWidget* widget, std::function<bool()> when) : _when(std::move(when)) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && _when()) ++paints;
    return false;
  }
  int paints = 0;

private:
  std::function<bool()> _when;
};

class FundSimTest : public FundSimFixture {
protected:
  void TearDown() override {
    page.reset();
    FundSimFixture::TearDown();
  }

  QWidget* newPage(QSize size = {420, 640}) {
    page = std::make_unique<QWidget>();
    page->resize(size);
    return page.get();
  }

  FundDistribution* showDistribution(clock::Clock* clock) {
    auto* view = new FundDistribution(kSymbol, newPage(), clock);
    view->resize(420, view->sizeHint().height());
    page->show();
    return view;
  }

  FundFlows* showFlows(const QString& symbol = kSymbol) {
    auto* view = new FundFlows(symbol, core::MarketType::hk, {}, newPage());
    view->resize(420, 240);
    page->show();
    return view;
  }

  // A fund-flow push of `date` to the Hong Kong subscribers.
  int push(const QString& date, double total) {
    return feed->pushKind(Market::hk, FeedKind::capitalFlow, kSymbol,
                          {{"date", date}, {"totalFunds", total}, {"capitalLargeFunds", total / 2},
                           {"capitalBigFunds", total / 2}, {"capitalMidFunds", 0.0}, {"capitalSmallFunds", 0.0}});
  }

  static bool settled(const RealtimeFundFlowsChart* chart) { return chart->loadStatus() != LoadStatus::loading; }

  // Drives the distribution's polls; outlives the page.
  clock::FakeClock fake;
  std::unique_ptr<QWidget> page;
};

TEST_F(FundSimTest, TheDistributionLoadsTheSimulatorsRecordAndTitlesItsUnit) {
  FundDistribution* view = showDistribution(&fake);
  EXPECT_EQ(view->loadStatus(), LoadStatus::loading);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->loadStatus() == LoadStatus::success; }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->isInitSuccess().has_value(); }));
  EXPECT_TRUE(*view->isInitSuccess());
  const quote::CapitalDistributionModel& m = view->model();
  ASSERT_TRUE(m.capitalInTotal && m.capitalOutTotal && m.time);
  const bool big = std::max(std::abs(*m.capitalInTotal), std::abs(*m.capitalOutTotal)) >= 1e8;
  EXPECT_EQ(view->titleText(), big ? QStringLiteral("资金分布（单位:亿元）") : QStringLiteral("资金分布（单位:万元）"));
  EXPECT_EQ(view->updateText(), QStringLiteral("更新时间: ") + *m.time);
  // The ring and the bars read the same unit.
  const quote::MoneyUnitEnum unit = big ? quote::MoneyUnitEnum::hundredMillion : quote::MoneyUnitEnum::tenThousand;
  EXPECT_EQ(view->pieChart()->model().unit, unit);
  EXPECT_EQ(view->inOutflow()->inFlowItems()[0].unit, unit);
  EXPECT_EQ(view->inOutflow()->inDescription().amountText(), fundAmountText(*m.capitalInTotal, unit));
  EXPECT_EQ(view->inOutflow()->rowHeight(), 20);
  EXPECT_EQ(view->inOutflow()->columnHeight(), 120);
  EXPECT_EQ(view->pieChart()->height(), 176);
  const auto body = sim->requests(kDistribution);
  ASSERT_FALSE(body.isEmpty());
  EXPECT_EQ(body.last().json().value_or(Json()).value("symbol", ""), kSymbol.toStdString());
}

TEST_F(FundSimTest, AFailedFirstLoadShowsTheErrorAndEveryLaterPollShowsLoadingUntilItAnswers) {
  sim->enqueue(kDistribution, sim::HttpReply::raw(500));
  FundDistribution* view = showDistribution(&fake);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->loadStatus() == LoadStatus::failed; }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->isInitSuccess().has_value(); }));
  EXPECT_FALSE(*view->isInitSuccess());
  EXPECT_FALSE(view->statusView()->text().isEmpty());
  // The minute poll: loading while it runs, then the record.
  sim->enqueue(kDistribution, sim::HttpReply::quote(Json{{"symbol", kSymbol.toStdString()},
                                                         {"capitalInTotal", 5'000.0},
                                                         {"capitalOutTotal", 1'000.0},
                                                         {"capitalInLarge", 5'000.0},
                                                         {"time", "2024-03-08 10:31:00"}})
                                     .after(300));
  fake.advance(std::chrono::seconds(60));
  EXPECT_EQ(view->loadStatus(), LoadStatus::loading);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->loadStatus() == LoadStatus::success; }));
  EXPECT_EQ(view->inOutflow()->inFlowItems()[0].amountText(), QStringLiteral("0.50"));
  EXPECT_EQ(view->pieChart()->netValueText(), QStringLiteral("0.40"));
  // Only the first load decides: the next poll shows loading again.
  fake.advance(std::chrono::seconds(60));
  EXPECT_EQ(view->loadStatus(), LoadStatus::loading);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->loadStatus() == LoadStatus::success; }));
}

TEST_F(FundSimTest, AfterASuccessfulFirstLoadPollsUpdateInPlaceAndDestructionStopsThem) {
  FundDistribution* view = showDistribution(&fake);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->isInitSuccess() == true; }));
  EXPECT_TRUE(view->isPolling());
  const int before = sim->hits(kDistribution);
  fake.advance(std::chrono::seconds(60));
  EXPECT_EQ(view->loadStatus(), LoadStatus::success);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kDistribution) == before + 1; }));
  // A failed poll shows the error; the next one brings the panel back.
  sim->enqueue(kDistribution, sim::HttpReply::raw(503));
  fake.advance(std::chrono::seconds(60));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->loadStatus() == LoadStatus::failed; }));
  fake.advance(std::chrono::seconds(60));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return view->loadStatus() == LoadStatus::success; }));

  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kDistribution) == before + 3; }));
  page.reset();
  EXPECT_EQ(fake.pendingTimers(), 0u);
  fake.advance(std::chrono::minutes(5));
  qorvi::test::drainEvents();
  EXPECT_EQ(sim->hits(kDistribution), before + 3);
}

TEST_F(FundSimTest, TheChartLoadsTodaysMinutesSubscribesAndFollowsPushesByMinute) {
  FundFlows* flows = showFlows();
  RealtimeFundFlowsChart* chart = flows->chart();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return chart->loadStatus() == LoadStatus::success; }));
  ASSERT_FALSE(chart->points().empty());
  EXPECT_LE(chart->drawnPoints().size(), 331u);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return chart->tradeDayType().has_value(); }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(kSymbol, kCapitalFlowCode); }));
  EXPECT_EQ(flows->key().currentState(), chart);

  const std::size_t n = chart->points().size();
  const QDateTime last = capitalFlowMinute(chart->points().back());
  const auto stamp = [](QDateTime t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
  // Same minute: replaces the last point.
  ASSERT_EQ(push(stamp(last.addSecs(20)), 123'456.0), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return chart->points().back().totalFunds == 123'456.0; }));
  EXPECT_EQ(chart->points().size(), n);
  // Earlier: nothing changes.
  ASSERT_EQ(push(stamp(last.addSecs(-120)), 1.0), 1);
  // Next minute: one more point, and the chart is given it on its next frame
  // and repainted. A frame of the pushes before may still be due: only a
  // paint of the new point counts.
  qorvi::test::drainEvents();
  const std::size_t drawn = std::min<std::size_t>(n + 1, 331);
  PaintsOf paints(chart->chart(), [&] { return chart->chart()->params().series.front()->points().size() == drawn; });
  ASSERT_EQ(push(stamp(last.addSecs(60)), 654'321.0), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return chart->points().size() == n + 1; }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return paints.paints > 0; }));
  EXPECT_EQ(chart->points().back().totalFunds, 654'321.0);
  EXPECT_EQ(chart->points()[n - 1].totalFunds, 123'456.0);
  qorvi::test::drainEvents();
  // Later in that minute, the axes unmoved: the frame paints the plot again
  // only right of the minute before.
  const int partial = chart->chart()->partialLayerPaints();
  const int whole = chart->chart()->fullLayerPaints();
  ASSERT_EQ(push(stamp(last.addSecs(90)), 654'321.0), 1);
  if (n + 1 <= 331) {
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return chart->chart()->partialLayerPaints() > partial; }));
    EXPECT_EQ(chart->chart()->fullLayerPaints(), whole);
  }
}

TEST_F(FundSimTest, AListLongerThanTheDayDrawsItsFirstLPlusOneMinutesAndAnAllZeroDayDrawsFlatLines) {
  sim->enqueue(kFlow, sim::HttpReply::quote(flowList(400)));
  FundFlows* flows = showFlows();
  RealtimeFundFlowsChart* chart = flows->chart();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return settled(chart); }));
  qorvi::test::drainEvents();
  EXPECT_EQ(chart->points().size(), 400u);
  EXPECT_EQ(chart->drawnPoints().size(), static_cast<std::size_t>(chart->xAxisLength() + 1));
  for (const auto& serie : chart->chart()->params().series) {
    EXPECT_EQ(serie->points().size(), static_cast<std::size_t>(chart->xAxisLength() + 1));
  }

  sim->enqueue(kFlow, sim::HttpReply::quote(flowList(5, 0)));
  std::optional<bool> reloaded;
  async::spawn([&]() -> QCoro::Task<> { reloaded = co_await chart->loadData(); });
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return reloaded.has_value(); }));
  ASSERT_TRUE(*reloaded);
  ASSERT_EQ(chart->points().size(), 5u);
  qorvi::test::drainEvents();
  const QImage image = chart->grab().toImage();
  EXPECT_FALSE(image.isNull());
  EXPECT_TRUE(chart->chart()->area().y.isFinite());
  EXPECT_LT(chart->chart()->area().y.min, 0);
  EXPECT_GT(chart->chart()->area().y.max, 0);
  // The y labels read as amounts, not "nan".
  const charts::LineChart* line = chart->chart();
  for (double v : {line->area().y.min, 0.0, line->area().y.max}) {
    const QString label = line->params().yAxis.labelText(v);
    EXPECT_FALSE(label.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << label.toStdString();
    EXPECT_FALSE(label.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << label.toStdString();
  }
  EXPECT_EQ(line->params().xAxis.labelText(0), QStringLiteral("9:30"));
}

TEST_F(FundSimTest, AMinutePushedWhileAReloadIsOutIsKeptOverItsAnswer) {
  sim->enqueue(kFlow, sim::HttpReply::quote(flowList(5)));
  FundFlows* flows = showFlows();
  RealtimeFundFlowsChart* chart = flows->chart();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return chart->points().size() == 5; }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(kSymbol, kCapitalFlowCode); }));
  qorvi::test::drainEvents();
  // The answer is slow; a later minute arrives meanwhile and must not be rolled back.
  sim->enqueue(kFlow, sim::HttpReply::quote(flowList(5)).after(600));
  std::optional<bool> reloaded;
  async::spawn([&]() -> QCoro::Task<> { reloaded = co_await chart->loadData(); });
  ASSERT_EQ(push(QStringLiteral("2099-03-09 09:35:00"), 42.0), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return chart->points().size() == 6; }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return reloaded.has_value(); }));
  EXPECT_TRUE(*reloaded);
  ASSERT_EQ(chart->points().size(), 6u);
  EXPECT_EQ(chart->points().back().totalFunds, 42.0);
}

TEST_F(FundSimTest, AReconnectAVisibleAgainRegionAndAnotherSecurityReloadButAnotherMarketDoesNot) {
  QWidget* region = newPage();
  ui::InheritedVisibility* flag = ui::InheritedVisibility::publish(region, true);
  auto* flows = new FundFlows(kSymbol, core::MarketType::hk, {}, region);
  flows->resize(420, 240);
  region->show();
  RealtimeFundFlowsChart* chart = flows->chart();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return settled(chart); }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return serverHolds(kSymbol, kCapitalFlowCode); }));
  int reloads = chart->reloadCount();
  const int hits = sim->hits(kFlow);

  sim->dropSockets(Market::hk);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return chart->reloadCount() > reloads; }, 20000));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kFlow) > hits; }));

  reloads = chart->reloadCount();
  flag->setVisible(false);
  qorvi::test::drainEvents();
  EXPECT_EQ(chart->reloadCount(), reloads);
  flag->setVisible(true);
  EXPECT_EQ(chart->reloadCount(), reloads + 1);

  reloads = chart->reloadCount();
  flows->setSymbol(kSymbol, core::MarketType::us);
  EXPECT_EQ(chart->reloadCount(), reloads);
  EXPECT_EQ(chart->xAxisLength(), 390);
  flows->setSymbol(QStringLiteral("09988.hk"), core::MarketType::hk);
  EXPECT_EQ(chart->reloadCount(), reloads + 1);
  EXPECT_TRUE(chart->points().empty() || chart->points().front().symbol == QStringLiteral("09988.hk"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return chart->loadStatus() == LoadStatus::success; }));
  const auto asked = sim->requests(kFlow);
  EXPECT_EQ(asked.last().json().value_or(Json()).value("symbol", ""), "09988.hk");
}

TEST_F(FundSimTest, PressingNearEachEdgeSendsTheDashboardToTheOtherCornerAndReleaseHidesIt) {
  FundFlows* flows = showFlows();
  RealtimeFundFlowsChart* chart = flows->chart();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return chart->loadStatus() == LoadStatus::success; }));
  qorvi::test::drainEvents();
  charts::LineChart* line = chart->chart();
  const int w = line->width();
  const int y = line->height() / 2;
  QTest::mousePress(line, Qt::LeftButton, Qt::NoModifier, QPoint(40, y));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return chart->dashboard()->isVisible(); }));
  EXPECT_EQ(chart->dashboardAlignment(), DashboardAlignment::topRight);
  ASSERT_TRUE(chart->selected().has_value());
  EXPECT_EQ(chart->dashboard()->model(), *chart->selected());
  qorvi::test::waitUntil([] { return false; }, 200);
  EXPECT_EQ(chart->dashboard()->geometry().right(), chart->dashboard()->parentWidget()->width() - 1);

  // The middle keeps the corner; near the right edge it goes left.
  QMouseEvent middle(QEvent::MouseMove, QPointF(w / 2.0, y), line->mapToGlobal(QPointF(w / 2.0, y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(line, &middle);
  // Moves reach the chart once a frame.
  qorvi::test::waitUntil([] { return false; }, 60);
  EXPECT_EQ(chart->dashboardAlignment(), DashboardAlignment::topRight);
  QMouseEvent right(QEvent::MouseMove, QPointF(w - 30, y), line->mapToGlobal(QPointF(w - 30, y)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(line, &right);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return chart->dashboardAlignment() == DashboardAlignment::topLeft; }));
  // The value box moved to the side away from the dashboard.
  EXPECT_EQ(line->params().attachments.front().position.alignment, charts::AttachmentAlignment::right);
  qorvi::test::waitUntil([] { return false; }, 300);
  EXPECT_EQ(chart->dashboard()->pos().x(), 0);
  // The pointer passes through the dashboard to the chart.
  EXPECT_TRUE(chart->dashboard()->testAttribute(Qt::WA_TransparentForMouseEvents));

  QTest::mouseRelease(line, Qt::LeftButton, Qt::NoModifier, QPoint(w - 30, y));
  qorvi::test::drainEvents();
  EXPECT_EQ(chart->dashboardAlignment(), DashboardAlignment::none);
  EXPECT_FALSE(chart->dashboard()->isVisible());
  EXPECT_FALSE(chart->selected().has_value());
}

TEST_F(FundSimTest, BothPanelsRenderInBothThemes) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    const theme::AppTheme& t = theme::AppTheme::instance();
    const bool light = t.isLight();

    page = std::make_unique<QWidget>();
    page->resize(420, 900);
    auto* distribution = new FundDistribution(kSymbol, page.get(), &fake);
    distribution->setGeometry(0, 0, 420, distribution->sizeHint().height());
    auto* flows = new FundFlows(kSymbol, core::MarketType::hk, {}, page.get());
    flows->setGeometry(0, distribution->height(), 420, 240);
    page->show();
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      return distribution->loadStatus() == LoadStatus::success && flows->chart()->loadStatus() == LoadStatus::success;
    }));
    qorvi::test::drainEvents();
    charts::LineChart* line = flows->chart()->chart();
    // Read before the press: its dashboard covers the chart's left part, where
    // the whole day is just after the open.
    const QImage unpressed = page->grab().toImage();
    const QPoint press(line->width() / 2, line->height() / 2);
    QTest::mousePress(line, Qt::LeftButton, Qt::NoModifier, press);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return flows->chart()->dashboard()->isVisible(); }));
    qorvi::test::waitUntil([] { return false; }, 200);
    const QImage image = page->grab().toImage();
    image.save(QDir::current().filePath(QStringLiteral("fund_panels_%1.png").arg(type->name())));

    // Runs of other scripts are painted apart: read the texts as one.
    const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(page.get())).join(QString());
    for (const char* s : {"特大单", "大单", "中单", "小单", "流入: ", "流出: ", "整体"}) {
      EXPECT_TRUE(texts.contains(QString::fromUtf8(s))) << s;
    }
    EXPECT_TRUE(texts.contains(distribution->titleText())) << texts.toStdString();
    EXPECT_TRUE(texts.contains(distribution->pieChart()->netLabelText()));

    // The dashboard's fill, in the flows' coordinates.
    FundFlowDashboard* board = flows->chart()->dashboard();
    const QPoint inBoard = board->mapTo(page.get(), QPoint(board->width() / 2, board->height() - 3));
    EXPECT_EQ(image.pixelColor(inBoard), QColor::fromRgba(light ? 0xFFFCFCFC : 0xFF262830));
    // The panel behind the legend, and the total line's colour somewhere on the chart.
    const QPoint legendArea = flows->mapTo(page.get(), QPoint(4, 230));
    EXPECT_EQ(image.pixelColor(legendArea), t.color().panelBackground);
    const QColor orange = light ? QColor::fromRgba(0xFFF1922E) : QColor::fromRgba(0xFFF29B41);
    const QRect chartRect(line->mapTo(page.get(), QPoint(0, 0)), line->size());
    bool found = false;
    for (int y = chartRect.top(); y <= chartRect.bottom() && !found; ++y) {
      for (int x = chartRect.left(); x <= chartRect.right() && !found; ++x) {
        const QColor c = unpressed.pixelColor(x, y);
        found = std::abs(c.red() - orange.red()) < 12 && std::abs(c.green() - orange.green()) < 12 &&
                std::abs(c.blue() - orange.blue()) < 12;
      }
    }
    EXPECT_TRUE(found);
    // Some of the ring in the rise or fall colour.
    FundPieChart* pie = distribution->pieChart();
    const QRect pieRect(pie->mapTo(page.get(), QPoint(0, 0)), pie->size());
    int tinted = 0;
    for (int y = pieRect.top(); y <= pieRect.bottom(); y += 2) {
      for (int x = pieRect.left(); x <= pieRect.right(); x += 2) {
        const QColor c = image.pixelColor(x, y);
        if (c != t.color().panelBackground && (c.red() > c.green() + 40 || c.green() > c.red() + 40)) ++tinted;
      }
    }
    EXPECT_GT(tinted, 100);
    QTest::mouseRelease(line, Qt::LeftButton, Qt::NoModifier, press);
    page.reset();
  }
  theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::handicap::test
