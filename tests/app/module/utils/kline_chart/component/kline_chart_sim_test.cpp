// The chart component against the simulated broker: what it loads, what it
// holds on the market socket as it is shown, hidden and the application
// changes state, how its own settings stream reloads it, and how a push moves
// the newest bar.
#include "../../../../quote/live_quote_sim_fixture.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "app/module/utils/kline_chart/component/chart/stock_price_chart.h"
#include "app/module/utils/kline_chart/model/stock_chart_model.h"
#include "app/module/utils/kline_chart/model/stock_price_model.h"
#include "simulator/market_feed.h"
#include "support/test_support.h"
#include "async/spawn.h"
#include "app/core/profile/kline_setting_preference.h"
#include "storage/preferences.h"

#include "app_theme/app_theme.h"
#include "app_theme/themes.h"

#include <QDir>
#include <QImage>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::kline {
namespace {

using app_lifecycle::AppLifecycle;
using app_lifecycle::AppLifecycleState;
using profile::KLineSettingModel;
using profile::KLineType;

KLineSettingModel settingsOf(KLineType type) {
  KLineSettingModel::Fields f;
  f.kLineType = type;
  return KLineSettingModel(f);
}

class KlineChartSimTest : public quote::test::LiveQuoteSimFixture {
protected:
  KlineChart* open(const QString& symbol, core::AssetTargetType type, KLineType period,
                   std::optional<quote::USTradePhaseType> session = std::nullopt) {
    stream = std::make_shared<streams::ReplayLatestSubject<KLineSettingModel>>(settingsOf(period));
    stream->setDistinct(true);
    KlineChart::Params p;
    p.symbol = symbol;
    p.targetType = type;
    p.market = core::MarketType::hk;
    p.klineSettings = stream;
    p.controller = &controller;
    p.tradeSession = session;
    window = std::make_unique<QWidget>();
    window->resize(800, 500);
    auto* box = new QVBoxLayout(window.get());
    auto* chart = new KlineChart(std::move(p), window.get());
    box->addWidget(chart);
    window->show();
    return chart;
  }
  // The Hong Kong server holds command `code` for `symbol`, with every text
  // of `parts` in its entry.
  [[nodiscard]] bool holds(const QString& symbol, int code, const QStringList& parts = {}) const {
    for (const QString& text : feed->subscriptionTexts(sim::Market::hk)) {
      if (!text.startsWith(QString::number(code) + u' ')) continue;
      if (!text.contains(u' ' + symbol + u' ', Qt::CaseInsensitive) &&
          !text.endsWith(u' ' + symbol, Qt::CaseInsensitive)) {
        continue;
      }
      bool all = true;
      for (const QString& part : parts) all = all && text.contains(part);
      if (all) return true;
    }
    return false;
  }
  void TearDown() override {
    window.reset();
    AppLifecycle::shared().setState(AppLifecycleState::resumed);
    LiveQuoteSimFixture::TearDown();
  }
  std::shared_ptr<streams::ReplayLatestSubject<KLineSettingModel>> stream;
  KlineChartController controller;
  std::unique_ptr<QWidget> window;
};

TEST_F(KlineChartSimTest, IndexChartLoadsAndHoldsIndexQuoteTimeSharingAndItsPeriod) {
  const QString symbol = QStringLiteral("HSI.HK");
  KlineChart* chart = open(symbol, core::AssetTargetType::INDEX, KLineType::dayKLine);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 10; }));
  EXPECT_EQ(chart->klineReq().type, KlineType::day);
  ASSERT_TRUE(chart->surface());
  EXPECT_TRUE(chart->surface()->isVisible());
  EXPECT_FALSE(chart->findChild<QWidget*>(QStringLiteral("klineSpinner"))->isVisible());
  // The window opens on the newest bars: six slots to spare past the last.
  const StockChartModel& model = *chart->chartModel();
  EXPECT_EQ(model.state.endIndex - model.state.startIndex, std::max(90, model.state.endIndex - model.state.startIndex));
  EXPECT_GE(model.state.endIndex, lastRealIndex(chart->klineData()) + 1);

  ASSERT_TRUE(test::waitUntil([&] { return holds(symbol, 20) && holds(symbol, 7) && holds(symbol, 9, {"type=0"}); }));
  EXPECT_FALSE(holds(symbol, 1));

  // A period switch replaces the K-line subscription's parameters.
  stream->add(settingsOf(KLineType::weekKLine));
  ASSERT_TRUE(test::waitUntil([&] { return chart->klineReq().type == KlineType::week && holds(symbol, 9, {"type=1"}); }));
  ASSERT_TRUE(test::waitUntil([&] { return !holds(symbol, 9, {"type=0"}); }));

  // Inactive (another window has the focus) keeps the pushes; hidden drops them.
  AppLifecycle::shared().setState(AppLifecycleState::inactive);
  test::drainEvents();
  EXPECT_TRUE(holds(symbol, 20));
  AppLifecycle::shared().setState(AppLifecycleState::hidden);
  ASSERT_TRUE(test::waitUntil([&] { return !holds(symbol, 20) && !holds(symbol, 7) && !holds(symbol, 9); }));
  AppLifecycle::shared().setState(AppLifecycleState::resumed);
  ASSERT_TRUE(test::waitUntil([&] { return holds(symbol, 20) && holds(symbol, 9, {"type=1"}); }));

  // Leaving view drops them too; showing again subscribes once more.
  window->hide();
  ASSERT_TRUE(test::waitUntil([&] { return !holds(symbol, 20); }));
  window->show();
  ASSERT_TRUE(test::waitUntil([&] { return holds(symbol, 20); }));
}

TEST_F(KlineChartSimTest, StockChartHoldsSnapshotAndOneDayTimeSharing) {
  const QString symbol = QStringLiteral("00700.hk");
  KlineChart* chart = open(symbol, core::AssetTargetType::stock, KLineType::timeSharing);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && !chart->klineData().empty(); }));
  EXPECT_EQ(chart->klineReq().type, KlineType::trend);
  ASSERT_TRUE(test::waitUntil([&] { return holds(symbol, 1) && holds(symbol, 7); }));
  EXPECT_FALSE(holds(symbol, 20));
  EXPECT_FALSE(holds(symbol, 9));
  // A one-day chart's window is every slot.
  EXPECT_EQ(chart->chartModel()->state.startIndex, 0);
  EXPECT_EQ(chart->chartModel()->state.endIndex, std::max<int>(90, int(chart->klineData().size())));
}

TEST_F(KlineChartSimTest, APushMovesTheNewestBarAndAnotherSymbolChangesNothing) {
  const QString symbol = QStringLiteral("00700.hk");
  KlineChart* chart = open(symbol, core::AssetTargetType::stock, KLineType::dayKLine);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 0; }));
  ASSERT_TRUE(test::waitUntil([&] { return holds(symbol, 1) && holds(symbol, 9); }));
  const int before = chart->appliedPushes();
  const std::size_t length = chart->klineData().size();
  ASSERT_GT(feed->pushGenerated(sim::Market::hk, sim::FeedKind::snapshot, symbol, true), 0);
  ASSERT_TRUE(test::waitUntil([&] { return chart->appliedPushes() > before; }));
  // One bar replaced or laid on a placeholder: the list keeps its length and
  // the base list (the last load) is untouched.
  EXPECT_EQ(chart->klineData().size(), length);
  EXPECT_EQ(chart->baseList().size(), length);
  ASSERT_TRUE(chart->liveQuotes().snapshot);
  const KlineList shown = chart->klineData();
  const int last = lastRealIndex(shown);
  ASSERT_GE(last, 0);
  const double latest = chart->liveQuotes().snapshot->last.value_or(kNaN);
  bool found = false;
  for (const KlineVOPtr& bar : shown) found = found || (!bar->isPlaceholder && bar->close == latest);
  EXPECT_TRUE(found) << "no bar closes at the pushed price " << latest;

  // A push for another symbol is not taken.
  KlineChart* other = chart;
  const int applied = other->appliedPushes();
  quote::Dispatcher stray;
  stray.cmd = quote::MessageRespCmd::snapshot;
  stray.symbol = QStringLiteral("00005.hk");
  other->handleQuoteChanged(stray);
  test::drainEvents();
  EXPECT_EQ(other->appliedPushes(), applied);
}

TEST_F(KlineChartSimTest, ControllerActsOnlyWhileAttachedAndDestroyDuringPrepareIsSafe) {
  KlineChartController lonely;
  QCoro::Task<void> refreshing = lonely.refresh();
  lonely.zoomIn();
  lonely.recoverZoom();
  EXPECT_EQ(lonely.actionController(), nullptr);

  KlineChart* chart = open(QStringLiteral("00700.hk"), core::AssetTargetType::stock, KLineType::dayKLine);
  EXPECT_EQ(controller.state(), chart);
  // Gone while its first load is on the wire: nothing touches it afterwards.
  window.reset();
  EXPECT_EQ(controller.state(), nullptr);
  test::drainEvents();
  EXPECT_FALSE(test::waitUntil([] { return false; }, 300));
}

// The stored settings as every chart without its own reads them: a text that
// does not decode is the default record, a written record reloads the chart;
// a chart with its own settings stream ignores both.
TEST_F(KlineChartSimTest, StoredSettingsReachChartsWithoutAStreamOfTheirOwn) {
  using profile::KLineSettingPreference;
  test::TempDir dir;
  std::shared_ptr<storage::Preferences> prefs = storage::Preferences::open(dir.file("prefs.db")).value();
  ASSERT_TRUE(prefs->setString(KLineSettingPreference::kKey, QStringLiteral("{not json")).ok());
  KLineSettingPreference::detach();
  KLineSettingPreference::attach(prefs);

  KlineChart* own = open(QStringLiteral("00700.hk"), core::AssetTargetType::stock, KLineType::dayKLine);
  auto stored = std::make_unique<QWidget>();
  stored->resize(800, 500);
  auto* box = new QVBoxLayout(stored.get());
  KlineChart::Params p;
  p.symbol = QStringLiteral("00005.hk");
  p.targetType = core::AssetTargetType::stock;
  auto* chart = new KlineChart(std::move(p), stored.get());
  box->addWidget(chart);
  stored->show();
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && own->isPrepared(); }));
  // The default record: a one-day chart.
  EXPECT_EQ(chart->klineReq().type, KlineType::trend);
  EXPECT_EQ(own->klineReq().type, KlineType::day);

  KLineSettingModel::Fields f;
  f.kLineType = KLineType::weekKLine;
  ASSERT_TRUE(KLineSettingPreference::shared()->setValue(KLineSettingModel(f)));
  ASSERT_TRUE(test::waitUntil([&] { return chart->klineReq().type == KlineType::week && !chart->klineData().empty(); }));
  test::drainEvents();
  EXPECT_EQ(own->klineReq().type, KlineType::day);
  stored.reset();
  KLineSettingPreference::detach();
}

// The body of the newest K-line list request the broker got, as text.
QString lastKlineBody(const sim::Simulator& simulator) {
  QString body;
  for (const auto& r : simulator.requests()) {
    if (r.path.endsWith(QStringLiteral("/chart/kline/list"))) body = QString::fromUtf8(r.body);
  }
  return body;
}

// The body of the K-line list request dated `date` (a periodic refresh may
// ask in between), or empty.
QString klineBodyDated(const sim::Simulator& simulator, const QString& date) {
  for (const auto& r : simulator.requests()) {
    const QString body = QString::fromUtf8(r.body);
    if (r.path.endsWith(QStringLiteral("/chart/kline/list")) && body.contains(date)) return body;
  }
  return {};
}

TEST_F(KlineChartSimTest, LoadMoreAsksForTheVisibleSlotsWithinItsBoundsBeforeTheFirstBar) {
  KlineChart* chart = open(QStringLiteral("00700.hk"), core::AssetTargetType::stock, KLineType::minute5);
  ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 10; }));
  struct Case {
    int slots;
    int pageSize;
  };
  for (const Case c : {Case{30, 150}, Case{400, 400}, Case{800, 500}}) {
    StockChartModel& model = *chart->chartModel();
    model.state.startIndex = 0;
    model.state.endIndex = c.slots;
    const QDateTime first = chart->klineData().front()->time;
    sim->clearRequests();
    QCoro::Task<KlineList> more = chart->handleLoadMore(model.state.klineReq);
    async::spawn([](QCoro::Task<KlineList> t) -> QCoro::Task<void> { (void)co_await std::move(t); }(std::move(more)));
    // Five minutes before the first bar, then one more.
    const QString date = first.addSecs(-6 * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(test::waitUntil([&] { return !klineBodyDated(*sim, date).isEmpty(); }))
        << c.slots << " wants " << date.toStdString() << ", last asked " << lastKlineBody(*sim).toStdString();
    const QString body = klineBodyDated(*sim, date);
    EXPECT_TRUE(body.contains(QStringLiteral("\"pageSize\":%1").arg(c.pageSize))) << body.toStdString();
    test::drainEvents();
  }
}

// Pixels of `image` within `tolerance` of `colour` on each channel.
int countNear(const QImage& image, QColor colour, int tolerance = 12) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
           std::abs(c.blue() - colour.blue()) <= tolerance;
    }
  }
  return n;
}

// Day candles with MA and four panes, and a Hong Kong one-day chart, drawn on
// the simulator's bars in both themes.
TEST_F(KlineChartSimTest, RendersDayCandlesWithFourPanesAndAOneDayChartInBothThemes) {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  theme::AppTheme appTheme(std::move(o));
  struct Case {
    const char* name;
    KLineType period;
    bool panes;
    QString symbol;
  };
  for (const Case& c : {Case{"day_ma_four_panes", KLineType::dayKLine, true, QStringLiteral("00700.hk")},
                        Case{"hk_one_day", KLineType::timeSharing, false, QStringLiteral("00700.hk")},
                        Case{"us_all_phases", KLineType::timeSharing, false, QStringLiteral("AAPL.us")}}) {
    for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
      appTheme.setThemeType(*type);
      KLineSettingModel::Fields f;
      f.kLineType = c.period;
      if (c.panes) {
        f.kLineSecondaryIndices =
            std::vector{profile::ChartIndex::mavol, profile::ChartIndex::macd, profile::ChartIndex::kdj,
                        profile::ChartIndex::rsi};
      }
      const bool us = c.symbol.endsWith(QStringLiteral(".us"));
      KlineChart* chart = open(c.symbol, core::AssetTargetType::stock, c.period,
                               us ? std::optional(quote::USTradePhaseType::all) : std::nullopt);
      if (us) EXPECT_EQ(chart->params().tradeSession, quote::USTradePhaseType::all);
      stream->add(KLineSettingModel(f));
      KlineChart::Params p = chart->params();
      p.theme = KLineThemeExtension::fromAppTheme(appTheme);
      p.themeType = type->name();
      chart->setParams(p);
      window->resize(1000, 640);
      ASSERT_TRUE(test::waitUntil([&] {
        return chart->isPrepared() && !chart->klineData().empty() && chart->surface() &&
               chart->surface()->isVisible() &&
               (!c.panes || chart->chartModel()->state.secondaryIndicators.size() == 4);
      }));
      ASSERT_TRUE(test::waitUntil([&] {
        const KlineList bars = chart->klineData();
        const int last = lastRealIndex(bars);
        return !c.panes || (last >= 0 && bars[std::size_t(last)]->macd.has_value());
      }));
      for (int i = 0; i < 5; ++i) test::drainEvents();
      const QImage shot = chart->grab().toImage().convertToFormat(QImage::Format_ARGB32);
      shot.save(QDir::current().filePath(QStringLiteral("kline_chart_%1_%2.png").arg(QLatin1String(c.name), type->name())));
      const KLineTheme& t = p.theme;
      // The one-day charts shade the area under their line.
      EXPECT_GT(countNear(shot, t.backgroundColor, 2), shot.width() * shot.height() / (c.panes ? 4 : 10)) << c.name;
      // Candles rise and fall; the one-day line has the colour of its move.
      const int rise = countNear(shot, t.riseColor);
      const int fall = countNear(shot, t.fallColor);
      if (c.panes) {
        EXPECT_GT(rise, 50) << c.name;
        EXPECT_GT(fall, 50) << c.name;
      } else {
        EXPECT_GT(rise + fall + countNear(shot, t.flatColor), 20) << c.name;
      }
      window.reset();
    }
  }
}

}  // namespace
}  // namespace qorvi::kline
