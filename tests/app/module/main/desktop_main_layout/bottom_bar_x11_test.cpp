// The bottom bar in the real main window under Xvfb, demo1 signed in,
// against the simulated broker over TLS: the index and ETF strips show their
// allocated names and follow pushes; a change of the US quote permission
// reloads the US strips only; a real click on "HSTECH.HK" opens the K-line
// pop-up above its strip and pauses the rotation; a click on the pop-up shows
// the watchlist page, records the code and closes it, and the rotation steps
// again a full interval later.
#include "app/root/window/app_main.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/bottom_bar.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/bottom_bar_view_model.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/kline_popup.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/mouse_region_market_info.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/vertical_scollable_widget.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "app/module/utils/kline_chart/component/slide_bar/kline_slide_bar.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/user_manager.h"
#include "simulator/market_feed.h"
#include "simulator/order_book_state.h"
#include "simulator/quote_rule_routes.h"
#include "support/demo_quote_window.h"
#include "support/main_window_app.h"
#include "support/x11_tools.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::main::BottomBarContainer;
using module::main::KLinePopup;
using module::main::MouseRegionMarketInfo;
using test::MainWindowApp;
using test::waitUntil;


class BottomBarX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = test::DemoQuoteWindow::start(QORVI_BINARY, QORVI_PROBE_LIBRARY) && test::DemoQuoteWindow::signInDemo1();
    rules = test::DemoQuoteWindow::rules;
    feed = test::DemoQuoteWindow::feed;
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
    bar = MainWindowApp::view().findChild<BottomBarContainer*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(waitUntil([&] { return bar->isVisible() && bar->width() > 600; }, 20000));
  }

  // The strips of a security: the rotation's last row repeats the first, so a
  // Hong Kong index has two.
  [[nodiscard]] std::vector<kline::KlineSlideBar*> strips(const QString& symbol) const {
    std::vector<kline::KlineSlideBar*> out;
    for (kline::KlineSlideBar* s : bar->findChildren<kline::KlineSlideBar*>()) {
      if (s->symbol() == symbol) out.push_back(s);
    }
    return out;
  }
  // The loads of all of them.
  [[nodiscard]] int fetches(const QString& symbol) const {
    int n = 0;
    for (const kline::KlineSlideBar* s : strips(symbol)) n += s->fetchCount();
    return n;
  }
  // The one of them following pushes now (its row is in view), else the first.
  [[nodiscard]] kline::KlineSlideBar* strip(const QString& symbol) const {
    const std::vector<kline::KlineSlideBar*> all = strips(symbol);
    for (kline::KlineSlideBar* s : all) {
      if (s->isObserving()) return s;
    }
    return all.empty() ? nullptr : all.front();
  }
  [[nodiscard]] MouseRegionMarketInfo* region(const QString& symbol) const {
    return bar->findChild<MouseRegionMarketInfo*>(QStringLiteral("marketInfo_") + symbol);
  }
  // The Hong Kong row in view (rows: hk, cn, us, hk again), just stepped to,
  // so a click lands before the next step.
  [[nodiscard]] bool hongKongRowJustShown() const {
    module::main::VerticalScollableWidget& rows = bar->rows();
    const auto onHk = [&] { return (rows.rowIndex() % 3) == 0 && rows.offset() == rows.rowIndex() * 32; };
    if (!waitUntil([&] { return !onHk(); }, 12000)) return false;
    return waitUntil(onHk, 12000);
  }

  static inline bool started = false;
  static inline sim::QuoteRuleBook* rules = nullptr;
  static inline sim::MarketFeed* feed = nullptr;
  BottomBarContainer* bar = nullptr;
};

TEST_F(BottomBarX11Test, StripsShowAllocatedNamesAndFollowPushes) {
  struct Case {
    QString symbol;
    QString name;
  };
  for (const Case& c : {Case{QStringLiteral("HSI.HK"), QStringLiteral("恒生指数")},
                        Case{QStringLiteral("HSTECH.HK"), QStringLiteral("恒生科技指数")},
                        Case{QStringLiteral("000001.sh"), QStringLiteral("上证指数")},
                        Case{QStringLiteral("DIA.us"), QStringLiteral("道指ETF")},
                        Case{QStringLiteral("SPY.us"), QStringLiteral("标普500ETF")}}) {
    ASSERT_FALSE(strips(c.symbol).empty()) << c.symbol.toStdString();
    // The server's own name of HSTECH is "科指": the strip shows the allocated
    // one. Its price once its row has come into view (the rows take turns).
    kline::KlineSlideBar* s = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
          s = strip(c.symbol);
          return s->isObserving() && s->texts().value(1) != QStringLiteral("--");
        },
        30000))
        << c.symbol.toStdString() << " fetched " << s->fetchCount() << " observing " << s->isObserving() << " "
        << s->texts().join(u'|').toStdString();
    EXPECT_EQ(s->texts().value(0), c.name) << c.symbol.toStdString();
  }

  // An index-quote push reaches the strip in the window while its row shows.
  ASSERT_TRUE(hongKongRowJustShown());
  kline::KlineSlideBar* hsi = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (hsi = strip(QStringLiteral("HSI.HK")))->isObserving(); }, 3000));
  const QString ahead = qorvi::test::now().addSecs(8 * 3600 + 600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  ASSERT_TRUE(waitUntil(
      [&] {
        return feed->pushKind(sim::Market::hk, sim::FeedKind::indexQuote, QStringLiteral("HSI.HK"),
                              {{"last", 18123.5}, {"change", -76.5}, {"changeRate", -0.42},
                               {"time", ahead.toStdString()}}) > 0;
      },
      10000));
  EXPECT_TRUE(waitUntil([&] { return hsi->texts().value(1) == QStringLiteral("18123.50"); }, 10000))
      << hsi->texts().join(u' ').toStdString();
  EXPECT_EQ(hsi->texts().value(2), QStringLiteral("-76.50"));
}

TEST_F(BottomBarX11Test, AUsPermissionChangeReloadsOnlyTheUsStrips) {
  const QStringList us{QStringLiteral("DIA.us"), QStringLiteral("QQQ.us"), QStringLiteral("SPY.us")};
  const QStringList others{QStringLiteral("HSI.HK"), QStringLiteral("HSCEI.HK"), QStringLiteral("HSTECH.HK"),
                           QStringLiteral("000001.sh"), QStringLiteral("399001.sz"), QStringLiteral("399006.sz")};
  for (const QString& s : us + others) ASSERT_NE(strip(s), nullptr) << s.toStdString();
  // Every strip has loaded once it came into view.
  for (const QString& s : us + others) {
    ASSERT_TRUE(waitUntil([&] { return fetches(s) > 0; }, 30000)) << s.toStdString();
  }
  // The Hong Kong row fixed: no row comes into view (and loads) meanwhile.
  module::main::BottomBarViewModel& vm = bar->viewModel();
  vm.onTapArea(module::main::MarketArea::hk);
  waitUntil([] { return false; }, 500);
  std::map<QString, int> before;
  for (const QString& s : us + others) before[s] = fetches(s);

  // US real-time quotes turn into delayed ones on the server; the window's
  // next fetch of the permission sees it.
  const sim::QuoteRuleBook::Levels changed{QStringLiteral("LV2"), QStringLiteral("LV0"), QStringLiteral("LV1")};
  rules->setRule(QStringLiteral("demo1"), changed, changed);
  ASSERT_TRUE(async::blockingWait(providers::PermissionManager::shared().fetchPermission()));
  ASSERT_TRUE(providers::PermissionManager::shared().getPermissionChangedFlags().us);
  for (const QString& s : us) {
    EXPECT_TRUE(waitUntil([&] { return fetches(s) > before[s]; }, 10000)) << s.toStdString();
  }
  waitUntil([] { return false; }, 500);
  for (const QString& s : others) EXPECT_EQ(fetches(s), before[s]) << s.toStdString();

  vm.onTapArea(std::nullopt);
  sim::grantDemoQuoteRights(*rules);
  ASSERT_TRUE(async::blockingWait(providers::PermissionManager::shared().fetchPermission()));
}

TEST_F(BottomBarX11Test, AClickOpensThePopupAndAClickOnItShowsTheWatchlist) {
  main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("market"));
  module::main::BottomBarViewModel& vm = bar->viewModel();
  std::vector<bool> shown;
  const streams::Subscription watching = vm.klinePopupShown().listen([&](const bool& v) { shown.push_back(v); }, {});
  ASSERT_TRUE(vm.autoScroll());
  ASSERT_TRUE(hongKongRowJustShown());
  MouseRegionMarketInfo* hstech = region(QStringLiteral("HSTECH.HK"));
  ASSERT_NE(hstech, nullptr);
  ASSERT_TRUE(test::clickWidget(hstech, hstech->rect().center()));
  ASSERT_TRUE(waitUntil([&] { return hstech->popup() != nullptr && hstech->popup()->isVisible(); }, 5000));
  KLinePopup* popup = hstech->popup();
  EXPECT_EQ(shown.back(), true);
  // Above the strip, centred on it, inside the window.
  const QRect stripAt(hstech->mapToGlobal(QPoint(0, 0)), hstech->size());
  const QRect popupAt(popup->mapToGlobal(QPoint(0, 0)), popup->size());
  EXPECT_LT(popupAt.bottom(), stripAt.top());
  EXPECT_LE(std::abs(popupAt.center().x() - stripAt.center().x()), 1);
  const QRect window(popup->window()->mapToGlobal(QPoint(0, 0)), popup->window()->size());
  EXPECT_TRUE(window.contains(popupAt));
  // Today's time sharing of the index, drawn from the broker's points.
  ASSERT_TRUE(waitUntil([&] { return popup->chart()->isPrepared() && !popup->chart()->klineData().empty(); }, 15000));
  EXPECT_EQ(popup->chart()->klineReq().type, kline::KlineType::trend);

  // The rotation waits while the pop-up is open.
  const int row = bar->rows().rowIndex();
  EXPECT_FALSE(bar->rows().rotating());
  EXPECT_FALSE(waitUntil([&] { return bar->rows().rowIndex() != row; }, 6000));

  const int records = int(MainWindowApp::uploadedStatistics().size());
  ASSERT_TRUE(test::clickWidget(popup, QPoint(popup->width() / 2, popup->height() - 40)));
  ASSERT_TRUE(waitUntil([&] { return hstech->popup() == nullptr; }, 5000));
  QElapsedTimer sinceClose;
  sinceClose.start();
  EXPECT_EQ(shown.back(), false);
  EXPECT_EQ(main_layout::MainLayoutNavigator::shared().activeBarKey(), QStringLiteral("home"));
  EXPECT_EQ(module::CurrentStockManager::instance().symbol(), QStringLiteral("HSTECH.HK"));
  // The rotation steps again a full interval after the pop-up closed.
  ASSERT_TRUE(waitUntil([&] { return bar->rows().rowIndex() != row; }, 8000));
  EXPECT_GE(sinceClose.elapsed(), 4500);
  EXPECT_LE(sinceClose.elapsed(), 7000);

  const std::vector<Json> uploaded = MainWindowApp::uploadedStatistics();
  bool recorded = false;
  for (std::size_t i = std::size_t(records); i < uploaded.size(); ++i) {
    const Json detail = uploaded[i].value("detail", Json::object());
    recorded = recorded || (detail.value("key", "") == "clickBottomBarArea" &&
                            json::toBytes(detail).contains("HSTECH.HK"));
  }
  EXPECT_TRUE(recorded) << uploaded.size() << " records uploaded";
}

}  // namespace
