// The order-book tab in the real main window under Xvfb, against the
// simulated broker over TLS with the demo users' quote rights as the server
// gives them at sign-in: demo1 sees the ticks, ten live levels and the broker
// queue, a real click on an ask offers its price on the application bus,
// "查看明细" opens the company-data window and "更多" the order-book window
// (real `qorvi multi_window` children); demo2 sees
// one level and no brokers; demo3 the upgrade guide without ticks or brokers.
#include "app/root/window/app_main.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/symbol_utils.h"
#include "app/core/window/window_manager.h"
#include "app/module/quotes/pages/asset_detail/handicap/handicap.h"
#include "app/module/utils/self_select/f10_window.h"
#include "app/module/utils/self_select/stock_handicap_window.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "main_engine_fixture.h"
#include "support/demo_quote_window.h"
#include "support/main_window_app.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::handicap::HandicapDirection;
using module::quotes::Handicap;
using profile::Level;
using test::MainWindowApp;
using test::waitUntil;
using window::WindowManager;
using window::wtest::await;

// The demo users of `make run`, with their quote rights.
const QString kDemo1 = test::DemoQuoteWindow::kDemo1;
const QString kDemo2 = test::DemoQuoteWindow::kDemo2;
const QString kDemo3 = test::DemoQuoteWindow::kDemo3;
const QString kTencent = QStringLiteral("00700.hk");

class AssetDetailHandicapX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = test::DemoQuoteWindow::start(QORVI_BINARY, QORVI_PROBE_LIBRARY);
    if (!started) return;
    test::DemoQuoteWindow::addDemo2And3();
  }
  static void TearDownTestSuite() {
    if (started) MainWindowApp::closeSubWindows();
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
  }
  void TearDown() override {
    delete page;
    test::drainEvents();
  }

  static providers::PermissionManager& rights() { return providers::PermissionManager::shared(); }

  // The tab over the shell, in the page stack of the window's overlay, as the detail page places it.
  Handicap* openTab(const QString& symbol) {
    auto* root = MainWindowApp::view().findChild<AppMain*>();
    overlay::OverlayHost* host = overlay::OverlayHost::rootOf(root);
    page = new QWidget(host && host->content() ? host->content() : root);
    page->setAutoFillBackground(true);
    page->setGeometry(40, 40, 480, 900);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* tab = new Handicap(symbol, core::AssetTargetType::stock, core::SymbolUtils::market(symbol));
    column->addWidget(tab);
    page->show();
    page->raise();
    return tab;
  }
  static int filled(Handicap* tab, HandicapDirection side) {
    int n = 0;
    while (n < 40 && tab->level()->level()->entry(side, n)) ++n;
    return n;
  }
  static bool focusWindow() {
    const QString win = QString::number(MainWindowApp::view().window()->winId());
    return test::xdotool({QStringLiteral("windowraise"), win}) &&
           test::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), win});
  }
  static std::optional<qint64> windowOf(const QString& kind) { return await(WindowManager::instance().windowIdFor(kind)); }

  QWidget* page = nullptr;
  static inline bool started = false;
};

TEST_F(AssetDetailHandicapX11Test, Demo1ClicksAnAskAndOpensTheCompanyDataAndOrderBookWindows) {
  ASSERT_TRUE(test::DemoQuoteWindow::signIn(kDemo1, [] { return rights().getHandicapLevel(kTencent) == Level::ten; }));
  std::vector<events::HandicapPriceToTradeEvent> offered;
  streams::Subscription heard = AppUtils::instance().eventBus().on<events::HandicapPriceToTradeEvent>(
      [&](const events::HandicapPriceToTradeEvent& e) { offered.push_back(e); });
  Handicap* tab = openTab(kTencent);
  ASSERT_TRUE(waitUntil([&] { return filled(tab, HandicapDirection::sell) == 10; }, 30000));
  ASSERT_NE(tab->tickTrade(), nullptr);
  ASSERT_NE(tab->broker(), nullptr);
  EXPECT_TRUE(waitUntil([&] { return tab->broker()->queue().buy.has_value(); }, 20000));
  QTest::qWait(300);
  ASSERT_TRUE(focusWindow());

  // A real click on the third ask's price.
  table::GridView* pairs = tab->level()->level()->pairList();
  const QPoint cell = pairs->cellRect(2, 4).center().toPoint();
  const double ask = *tab->level()->level()->entry(HandicapDirection::sell, 2)->price;
  ASSERT_TRUE(test::clickWidget(pairs->viewport(), cell));
  ASSERT_TRUE(waitUntil([&] { return !offered.empty(); }, 5000));
  EXPECT_EQ(offered.back().eventName, QStringLiteral("toStockDetail"));
  EXPECT_EQ(offered.back().assetId, kTencent);
  EXPECT_NEAR(offered.back().price, ask, 1e-9);

  // "查看明细": the company-data window of the security.
  ASSERT_FALSE(windowOf(module::self_select::F10Window::kType).has_value());
  ui::SectionHeader* link = tab->fundFlowHeader();
  ASSERT_TRUE(test::clickWidget(link, link->rect().center()));
  ASSERT_TRUE(waitUntil([&] { return windowOf(module::self_select::F10Window::kType).has_value(); },
                        MainWindowApp::kStartTimeoutMs));

  // "更多" of the tick panel: the order-book window.
  ASSERT_TRUE(focusWindow());
  module::ticks::TickTrade* ticks = tab->tickTrade();
  ASSERT_TRUE(test::clickWidget(ticks, ticks->moreRect().center()));
  ASSERT_TRUE(waitUntil([&] { return windowOf(module::self_select::StockHandicapWindow::kType).has_value(); },
                        MainWindowApp::kStartTimeoutMs));
  MainWindowApp::closeSubWindows();
}

TEST_F(AssetDetailHandicapX11Test, Demo2SeesOneLevelWithoutBrokersAndDemo3TheGuide) {
  ASSERT_TRUE(test::DemoQuoteWindow::signIn(kDemo2, [] { return rights().getHandicapLevel(kTencent) == Level::one; }));
  Handicap* tab = openTab(kTencent);
  ASSERT_TRUE(waitUntil([&] { return filled(tab, HandicapDirection::buy) == 1; }, 30000));
  EXPECT_EQ(tab->level()->level()->pairList()->model()->rowCount(), 1);
  EXPECT_NE(tab->tickTrade(), nullptr);
  EXPECT_EQ(tab->broker(), nullptr);
  EXPECT_EQ(tab->brokerTitle(), nullptr);
  delete page;
  page = nullptr;

  ASSERT_TRUE(test::DemoQuoteWindow::signIn(kDemo3, [] {
    return providers::UserManager::shared().isLogin() && rights().holdsArea() && !rights().getHandicapLevel(kTencent);
  }));
  tab = openTab(kTencent);
  QTest::qWait(1500);  // the book's answer has had its time
  EXPECT_EQ(tab->tickTrade(), nullptr);
  EXPECT_EQ(tab->levelSwitch(), nullptr);
  EXPECT_EQ(tab->broker(), nullptr);
  EXPECT_EQ(tab->level()->level()->pairList()->model()->rowCount(), 10);
  EXPECT_EQ(filled(tab, HandicapDirection::buy), 0);
  for (auto* guide : tab->level()->level()->guides()) EXPECT_TRUE(guide->showing());
  EXPECT_NE(tab->fundDistribution(), nullptr);
  EXPECT_NE(tab->fundFlows(), nullptr);
}

}  // namespace
