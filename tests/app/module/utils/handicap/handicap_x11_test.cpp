// The order book in the real main window under Xvfb, against the simulated
// broker over its TLS sockets with the demo users' quote rights: demo1 (Hong
// Kong level 2, US and mainland level 1) sees ten live Hong Kong levels that
// pushes replace row by row, picks five on the depth switch for every Hong
// Kong book, and sees one US pair and five Shenzhen levels; demo2 (Hong Kong
// level 1, user type "2") one row and a switch that does not open; demo3 the
// upgrade guide over empty lists. The first-level hot key is a real key press
// through xdotool. Users sign in one after another, in the order below.
#include "app/root/window/app_main.h"
#include "app/core/profile/app_profile_preference.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/handicap/handicap_level.h"
#include "app/module/utils/handicap/handicap_level_profile_adapter.h"
#include "app/module/utils/handicap/handicap_permission_guide.h"
#include "app/module/utils/handicap/level_switch.h"
#include "app/module/utils/quotes/detail_pane_state.h"
#include "app/module/utils/quotes/widgets/level_widget.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/user_manager.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "frame/visibility_watcher.h"
#include "hot_keys/hardware_keyboard.h"
#include "hot_keys/hot_keys_manager.h"
#include "simulator/market_feed.h"
#include "simulator/order_book_state.h"
#include "simulator/quote_rule_routes.h"
#include "state/provider_scope.h"
#include "support/demo_quote_window.h"
#include "support/main_window_app.h"
#include "support/x11_tools.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace qorvi;
using module::handicap::HandicapDirection;
using module::handicap::HandicapLevel;
using module::handicap::HandicapLevelProfileAdapter;
using module::handicap::LevelSwitch;
using module::handicap::LevelSwitchProfileAdapter;
using module::handicap::LevelSwitchType;
using profile::Level;
using test::MainWindowApp;
using test::waitUntil;

// The demo users of `make run`, with their quote rights.
const QString kDemo1 = test::DemoQuoteWindow::kDemo1;
const QString kDemo2 = test::DemoQuoteWindow::kDemo2;
const QString kDemo3 = test::DemoQuoteWindow::kDemo3;

class HandicapX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = test::DemoQuoteWindow::start(QORVI_BINARY, QORVI_PROBE_LIBRARY);
    if (!started) return;
    test::DemoQuoteWindow::addDemo2And3();
    rules = test::DemoQuoteWindow::rules;
    feed = test::DemoQuoteWindow::feed;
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

  static bool signIn(const QString& mobile, const std::function<bool()>& rightsArrived) {
    return test::DemoQuoteWindow::signIn(mobile, rightsArrived);
  }

  static providers::PermissionManager& rights() { return providers::PermissionManager::shared(); }

  // A page over the shell, under the window's providers, as a detail page
  // embeds the book: the depth switch above, the book below.
  QWidget* makePage(QRect geometry) {
    auto* root = MainWindowApp::view().findChild<AppMain*>();
    // Inside the page stack of the window's overlay, under its popover layer.
    overlay::OverlayHost* host = overlay::OverlayHost::rootOf(root);
    page = new QWidget(host && host->content() ? host->content() : root);
    page->setAutoFillBackground(true);
    page->setGeometry(geometry);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(8, 8, 8, 8);
    page->show();
    page->raise();
    return page;
  }

  // A book of `symbol` with the rights and depth the user has now.
  HandicapLevelProfileAdapter* addBook(const QString& symbol, core::HandicapType layout = core::HandicapType::horizontalStock,
                                       HandicapLevel::LevelTap onTap = {}) {
    const auto permitted = rights().getHandicapLevel(symbol);
    auto* book = new HandicapLevelProfileAdapter(
        {symbol, core::SymbolUtils::market(symbol), std::move(onTap), permitted.has_value(), layout, permitted}, page);
    page->layout()->addWidget(book);
    return book;
  }
  LevelSwitchProfileAdapter* addSwitch(const QString& symbol) {
    auto* depth = new LevelSwitchProfileAdapter(core::SymbolUtils::market(symbol), LevelSwitchType::handicap,
                                                rights().getHandicapLevel(symbol), false, page);
    page->layout()->addWidget(depth);
    return depth;
  }

  static int shownRows(const HandicapLevel* view) {
    return view->pairList() ? view->pairList()->model()->rowCount() : 0;
  }
  static int filledLevels(const HandicapLevel* view, HandicapDirection side) {
    int n = 0;
    while (n < 40 && view->entry(side, n)) ++n;
    return n;
  }

  static bool click(QWidget* w, QPoint at) {
    const QPoint global = w->mapToGlobal(at);
    return test::xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                          QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
  }
  static QWidget* window() { return MainWindowApp::view().window(); }
  static bool focusWindow() {
    const QString win = QString::number(window()->winId());
    return test::xdotool({QStringLiteral("windowraise"), win}) &&
           test::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), win});
  }

  QWidget* page = nullptr;
  static inline bool started = false;
  static inline sim::QuoteRuleBook* rules = nullptr;
  static inline sim::MarketFeed* feed = nullptr;
};

int changedRows(const quote::OrderModel& a, const quote::OrderModel& b, int depth) {
  int n = 0;
  for (int i = 0; i < depth; ++i) {
    const auto at = [&](const std::vector<quote::OrderListElement>& l) {
      return i < static_cast<int>(l.size()) ? std::optional(l[static_cast<std::size_t>(i)]) : std::nullopt;
    };
    // Each side of a level is a row update of its own.
    n += int(at(a.bidList) != at(b.bidList)) + int(at(a.askList) != at(b.askList));
  }
  return n;
}

TEST_F(HandicapX11Test, Demo1SeesTenLiveLevelsPicksFiveForHongKongAndOnePairInTheUs) {
  ASSERT_TRUE(signIn(kDemo1, [] {
    return rights().getHandicapLevel(QStringLiteral("00700.hk")) == Level::ten &&
           rights().getHandicapLevel(QStringLiteral("AAPL.us")) == Level::one;
  }));
  makePage(QRect(40, 80, 460, 760));
  const QString tencent = QStringLiteral("00700.hk");
  auto* depth = addSwitch(tencent);
  HandicapLevel* book = addBook(tencent)->level();
  ASSERT_TRUE(waitUntil([&] { return filledLevels(book, HandicapDirection::buy) == 10; }, 30000));
  EXPECT_EQ(shownRows(book), 10);
  EXPECT_EQ(filledLevels(book, HandicapDirection::sell), 10);
  EXPECT_TRUE(book->entry(HandicapDirection::buy, 0)->number.has_value());

  // Pushes replace the book; only the rows whose level changed are repainted.
  // The server answers the book's subscription with the book it holds: that
  // one comes first, so each push below is the one its wait sees.
  ASSERT_TRUE(waitUntil([&] { return feed->holders(sim::Market::hk, sim::FeedKind::order, tencent) > 0; }, 20000));
  ASSERT_TRUE(waitUntil([&] { return book->pushesApplied() > 0; }, 10000));
  for (int i = 0; i < 3; ++i) {
    const quote::OrderModel before = book->book();
    const auto updates = book->rowUpdates();
    const auto pushes = book->pushesApplied();
    ASSERT_EQ(feed->pushGenerated(sim::Market::hk, sim::FeedKind::order, tencent), 1);
    ASSERT_TRUE(waitUntil([&] { return book->pushesApplied() > pushes; }, 10000));
    EXPECT_EQ(static_cast<int>(book->rowUpdates() - updates), changedRows(before, book->book(), 10));
  }

  // The depth badge opens its list under a real click; "5" is stored for
  // Hong Kong and every Hong Kong book shows five rows.
  LevelSwitch* badge = depth->levelSwitch();
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->levels(), (std::vector<Level>{Level::one, Level::five, Level::ten}));
  QTest::qWait(300);
  ASSERT_TRUE(focusWindow());
  ASSERT_TRUE(click(badge, badge->rect().center()));
  ASSERT_TRUE(waitUntil([&] { return badge->popover()->isOpen(); }, 5000));
  module::quotes::LevelPopover* list = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    list = MainWindowApp::view().findChild<module::quotes::LevelPopover*>();
    return list && list->isVisible();
  }, 5000));
  QTest::qWait(300);  // the fade in
  ASSERT_TRUE(click(list, QPoint(list->width() / 2, 54)));  // the second entry
  auto* preference = profile::AppProfilePreference::shared();
  ASSERT_NE(preference, nullptr);
  ASSERT_TRUE(waitUntil([&] { return preference->value().hkHandicapLevel == Level::five; }, 5000))
      << "open " << badge->popover()->isOpen() << " list at " << list->mapToGlobal(QPoint(0, 0)).x() << ","
      << list->mapToGlobal(QPoint(0, 0)).y() << " size " << list->width() << "x" << list->height() << " stored "
      << static_cast<int>(preference->value().hkHandicapLevel) << " under the pointer " << [&] {
           std::string chain;
           for (QWidget* w = QApplication::widgetAt(list->mapToGlobal(QPoint(list->width() / 2, 54))); w;
                w = w->parentWidget()) {
             chain += std::string(w->metaObject()->className()) + "<";
           }
           return chain;
         }();
  EXPECT_EQ(QString::fromStdString(preference->value().toJson()["hkHandicapLevel"].get<std::string>()),
            QStringLiteral("five"));
  ASSERT_TRUE(waitUntil([&] { return shownRows(book) == 5; }, 5000));
  EXPECT_EQ(filledLevels(book, HandicapDirection::buy), 5);
  HandicapLevel* another = addBook(QStringLiteral("00005.hk"))->level();
  ASSERT_TRUE(waitUntil([&] { return filledLevels(another, HandicapDirection::buy) == 5; }, 30000));
  EXPECT_EQ(shownRows(another), 5);

  // A US book: one pair; a Shenzhen book: five levels, no order counts.
  HandicapLevel* us = addBook(QStringLiteral("AAPL.us"))->level();
  HandicapLevel* shenzhen = addBook(QStringLiteral("000001.sz"))->level();
  ASSERT_TRUE(waitUntil([&] { return filledLevels(us, HandicapDirection::buy) == 1; }, 30000));
  EXPECT_EQ(shownRows(us), 1);
  EXPECT_EQ(filledLevels(us, HandicapDirection::sell), 1);
  ASSERT_TRUE(waitUntil([&] { return filledLevels(shenzhen, HandicapDirection::buy) == 5; }, 30000));
  EXPECT_EQ(shownRows(shenzhen), 5);
  EXPECT_FALSE(shenzhen->entry(HandicapDirection::buy, 0)->number.has_value());

  // Back to ten for the next tests of this user's profile.
  preference->setValue([&] {
    profile::AppProfile p = preference->value();
    p.hkHandicapLevel = Level::ten;
    return p;
  }());
}

TEST_F(HandicapX11Test, TheFirstAskHotKeyFillsFromTheShownDetailOnlyAndFromATradeBookWhileVisible) {
  ASSERT_TRUE(signIn(kDemo1, [] { return rights().getHandicapLevel(QStringLiteral("00700.hk")) == Level::ten; }));
  // The user binds the key, as in the hot-key settings.
  hot_keys::HotKeysManager& keys = hot_keys::HotKeysManager::instance();
  // The user's bindings are loaded anew after the sign-in; the key is bound after that.
  ASSERT_TRUE(waitUntil([&] { return keys.getHotKey(QStringLiteral("assetDetail")).has_value(); }, 10000));
  QTest::qWait(300);
  const hot_keys::HotKey binding(module::handicap::kFirstSellHotKey, hot_keys::KeyCode::keyK,
                                 hot_keys::KeyModifiers{hot_keys::KeyModifier::control, hot_keys::KeyModifier::shift},
                                 hot_keys::HotKeyScope::inAPP);
  ASSERT_TRUE(async::blockingWait(keys.register_(binding)).isSuccess());
  QTest::qWait(300);
  ASSERT_TRUE(keys.getHotKey(module::handicap::kFirstSellHotKey).has_value());

  makePage(QRect(40, 40, 460, 880));
  module::DetailPaneState pane(QStringLiteral("home"), false);
  state::ProviderScope::of(page).provide(&pane);
  auto& navigator = main_layout::MainLayoutNavigator::shared();
  std::vector<quote::OrderListElement> detailTaps, tradeTaps;
  auto* tradeHolder = addBook(QStringLiteral("00005.hk"), core::HandicapType::verticalTrade,
                              [&](const quote::OrderListElement& e) { tradeTaps.push_back(e); });
  HandicapLevel* trade = tradeHolder->level();
  HandicapLevel* detail = addBook(QStringLiteral("00700.hk"), core::HandicapType::horizontalStock,
                                  [&](const quote::OrderListElement& e) { detailTaps.push_back(e); })->level();
  ASSERT_TRUE(waitUntil([&] {
    return detail->entry(HandicapDirection::sell, 0) && trade->entry(HandicapDirection::sell, 0);
  }, 30000));
  QTest::qWait(300);
  ASSERT_TRUE(frame::VisibilityWatcher::isFullyVisible(trade)) << "the trade book must fit in the window";
  ASSERT_TRUE(focusWindow());
  // Key presses the window saw, for the failure message.
  struct KeyWatch {
    int seen = 0;
    int id = hot_keys::HardwareKeyboard::instance().addHandler([this](const hot_keys::RawKeyEvent& e) {
      if (e.isKeyDown()) ++seen;
    });
    ~KeyWatch() { hot_keys::HardwareKeyboard::instance().removeHandler(id); }
  } watch;
  const auto press = [] { return test::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+k")}); };

  // Pane folded: only the visible trade book fills.
  navigator.setActiveBarKey(QStringLiteral("home"), false);
  ASSERT_TRUE(press());
  ASSERT_TRUE(waitUntil([&] { return tradeTaps.size() == 1; }, 5000))
      << "keys seen " << watch.seen << " focus " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none")
      << " active " << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none")
      << " enabled " << trade->isHotKeyEnable();
  QTest::qWait(200);
  EXPECT_TRUE(detailTaps.empty());
  EXPECT_EQ(tradeTaps[0].price, trade->entry(HandicapDirection::sell, 0)->price);

  // Pane shown on the active page: the detail fills with its first ask.
  pane.setShown(true);
  tradeHolder->hide();
  ASSERT_TRUE(press());
  ASSERT_TRUE(waitUntil([&] { return detailTaps.size() == 1; }, 5000));
  EXPECT_EQ(detailTaps[0].price, detail->entry(HandicapDirection::sell, 0)->price);
  QTest::qWait(200);
  EXPECT_EQ(tradeTaps.size(), 1u);  // hidden: no fill

  // Another side-bar page is active: nothing.
  navigator.setActiveBarKey(QStringLiteral("market"), false);
  ASSERT_TRUE(press());
  QTest::qWait(500);
  EXPECT_EQ(detailTaps.size(), 1u);
  EXPECT_EQ(tradeTaps.size(), 1u);
  navigator.setActiveBarKey(QStringLiteral("home"), false);
  async::blockingWait(keys.unregister(module::handicap::kFirstSellHotKey, false));
  keys.notifyListeners();
}

TEST_F(HandicapX11Test, Demo2SeesOneRowAndASwitchThatDoesNotOpen) {
  ASSERT_TRUE(signIn(kDemo2, [] { return rights().getHandicapLevel(QStringLiteral("00700.hk")) == Level::one; }));
  makePage(QRect(40, 80, 460, 420));
  auto* depth = addSwitch(QStringLiteral("00700.hk"));
  HandicapLevel* book = addBook(QStringLiteral("00700.hk"))->level();
  ASSERT_TRUE(waitUntil([&] { return filledLevels(book, HandicapDirection::buy) == 1; }, 30000));
  EXPECT_EQ(shownRows(book), 1);
  EXPECT_EQ(filledLevels(book, HandicapDirection::sell), 1);
  LevelSwitch* badge = depth->levelSwitch();
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(badge->canOpen());
  QTest::qWait(300);
  ASSERT_TRUE(focusWindow());
  ASSERT_TRUE(click(badge, badge->rect().center()));
  QTest::qWait(500);
  EXPECT_FALSE(badge->popover()->isOpen());
  EXPECT_EQ(MainWindowApp::view().findChild<module::quotes::LevelPopover*>(), nullptr);
}

TEST_F(HandicapX11Test, Demo3SeesTheUpgradeGuideOverEmptyLists) {
  ASSERT_TRUE(signIn(kDemo3, [] {
    return providers::UserManager::shared().isLogin() && rights().holdsArea() &&
           !rights().getHandicapLevel(QStringLiteral("00700.hk")).has_value();
  }));
  makePage(QRect(40, 80, 460, 420));
  HandicapLevel* book = addBook(QStringLiteral("00700.hk"))->level();
  QTest::qWait(1500);  // the book's answer and pushes have had their time
  EXPECT_EQ(shownRows(book), 10);
  EXPECT_EQ(filledLevels(book, HandicapDirection::buy), 0);
  EXPECT_EQ(filledLevels(book, HandicapDirection::sell), 0);
  ASSERT_EQ(book->guides().size(), 2);
  for (auto* guide : book->guides()) EXPECT_TRUE(guide->showing());
  EXPECT_TRUE(book->guideTimerRunning());
  // The share keeps moving under the guide.
  std::set<double> shares;
  for (int i = 0; i < 6; ++i) {
    shares.insert(book->ratio());
    QTest::qWait(420);
  }
  EXPECT_GE(shares.size(), 4u);
}

}  // namespace
