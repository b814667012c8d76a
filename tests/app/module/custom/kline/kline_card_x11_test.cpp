// Two K-line cards in the real main window under Xvfb, signed in against the
// simulated broker: Alt+= adds only the front card's security to the
// watchlist, after a click brought the other card to the front it adds that
// one's, and after a pick it adds the newly picked security, whatever the
// header still shows; the star does the same and a second tap removes it.
#include "app/module/custom/guide/custom_guide_manager.h"
#include "app/module/custom/card/kline/kline_cc_view.h"
#include "app/module/custom/card/kline/stock_cc_view_header_widget.h"
#include "app/module/utils/kline/kline.h"
#include "app/module/utils/search/search_box_overlay.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/utils/watchlist_procedures.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "async/blocking_wait.h"
#include "ccview/cc_view_container.h"
#include "hot_keys/hot_key_widget.h"
#include "hot_keys/hot_keys_manager.h"
#include "launcher/plugins/hot_keys_plugin.h"
#include "simulator/watchlist_book.h"
#include "support/main_window_app.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QApplication>
#include <QGuiApplication>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::custom::KlineCCView;
using module::watchlist::WatchlistManager;
using module::watchlist::WatchListProcedureExtension;
using providers::custom::CustomManager;
using test::MainWindowApp;
using test::waitUntil;
using test::xdotool;

// The 1x2 chart grid: two K-line cards side by side (00700.hk in front, 03690.hk).
constexpr qint64 kGridTemplate = 5;

class KlineCardX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    QString error;
    // The desktop's hot keys, as the launcher registers them.
    started = MainWindowApp::start(QString(), QString(), &error, [](host::PluginRegistry& registry) {
      launcher::HotKeysPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("HotKeysPlugin")));
    });
    if (!started) std::fprintf(stderr, "main window not started: %s\n", qPrintable(error));
    // The broker keeps the fixture user's watchlist (empty at first).
    if (started) {
      book = new sim::WatchlistBook(MainWindowApp::sim(), MainWindowApp::users());
    }
    if (started) started = MainWindowApp::signIn();
    if (started) started = waitUntil([] { return CustomManager::shared().hasData(); }, MainWindowApp::kStartTimeoutMs);
    if (started) {
      started = waitUntil(
          [] { return hot_keys::HotKeysManager::instance().getHotKey(QStringLiteral("addWatchlist")).has_value(); }, 10000);
    }
    // A user who finished the first-use guide: its dim layer would take the pointer.
    if (started) started = MainWindowApp::finishWorkspaceGuide();
    if (started) main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("custom"));
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
    QWidget* window = MainWindowApp::view().window();
    windowId = QString::number(window->winId());
    ASSERT_TRUE(xdotool({QStringLiteral("windowraise"), windowId}));
    ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId}));
    if (!waitUntil([&] { return QApplication::activeWindow() == window; }, 1000)) {
      window->activateWindow();
      QApplication::setActiveWindow(window);
    }
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == window; }, 5000));
  }

  // The visible K-line card showing `symbol`'s frame, or null.
  static ccview::CCViewContainer* frameOf(const QString& cardId) {
    for (auto* frame : MainWindowApp::view().findChildren<ccview::CCViewContainer*>()) {
      if (frame->isVisible() && frame->config().id == cardId && dynamic_cast<KlineCCView*>(&frame->card())) return frame;
    }
    return nullptr;
  }
  static KlineCCView* cardOf(const QString& cardId) {
    ccview::CCViewContainer* frame = frameOf(cardId);
    return frame ? dynamic_cast<KlineCCView*>(&frame->card()) : nullptr;
  }
  static QPoint inWindow(const QWidget* widget, QPointF local) { return widget->mapTo(widget->window(), local.toPoint()); }
  bool click(QPoint at) {
    const bool ok = xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), windowId, QString::number(at.x()),
                             QString::number(at.y())});
    QThread::msleep(60);
    test::drainEvents();
    const bool clicked = ok && xdotool({QStringLiteral("click"), QStringLiteral("1")});
    test::drainEvents();
    return clicked;
  }
  bool addKey() {
    const bool ok = xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("alt+equal")});
    test::drainEvents();
    return ok;
  }
  bool keys(const QStringList& names) {
    const bool ok = xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + names);
    test::drainEvents();
    return ok;
  }
  bool type(const QString& text) {
    const bool ok = xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    test::drainEvents();
    return ok;
  }
  static bool followed(const QString& symbol) { return WatchlistManager::shared().containAsset(symbol); }
  static void unfollow(const QStringList& symbols) {
    for (const QString& s : symbols) {
      if (followed(s)) (void)async::blockingWait(WatchListProcedureExtension::removeWatchlist(nullptr, {s}));
    }
    ASSERT_TRUE(waitUntil([&] {
      return std::none_of(symbols.begin(), symbols.end(), [](const QString& s) { return followed(s); });
    }));
  }

  static inline bool started = false;
  static inline sim::WatchlistBook* book = nullptr;
  QString windowId;
};

TEST_F(KlineCardX11Test, AltEqualAddsOnlyTheFrontCardsSecurity) {
  auto& store = CustomManager::shared();
  const qint64 tab = store.openTabWithTemplate(kGridTemplate);
  ASSERT_GT(tab, 0);
  store.updateSelectTabId(tab);
  ASSERT_TRUE(waitUntil([] { return cardOf(QStringLiteral("kline_1")) && cardOf(QStringLiteral("kline_2")); }, 15000));
  KlineCCView* first = cardOf(QStringLiteral("kline_1"));
  KlineCCView* second = cardOf(QStringLiteral("kline_2"));
  const QString a = first->viewModel().symbol();
  const QString b = second->viewModel().symbol();
  ASSERT_NE(a, b);
  // The signed-in user's watchlist arrives after the sign-in answers.
  ASSERT_TRUE(waitUntil([] { return !WatchlistManager::shared().data().groups.empty(); }, 20000));
  unfollow({a, b, QStringLiteral("00005.hk")});

  // The first card is in front: only its hot keys listen.
  ASSERT_TRUE(waitUntil([&] { return frameOf(QStringLiteral("kline_1"))->focused(); }));
  ASSERT_TRUE(waitUntil([&] { return first->body()->hotKeys()->hotKeysEnabled(); }));
  EXPECT_FALSE(second->body()->hotKeys()->hotKeysEnabled());
  EXPECT_TRUE(first->body()->chart()->options().hotKeyEnable);
  EXPECT_FALSE(second->body()->chart()->options().hotKeyEnable);
  ASSERT_TRUE(addKey());
  ASSERT_TRUE(waitUntil([&] { return followed(a); }, 15000));
  test::drainEvents();
  EXPECT_FALSE(followed(b));

  // A click on the second card's header brings it to the front.
  module::custom::StockCCViewHeaderWidget* header = second->body()->header();
  ASSERT_TRUE(click(inWindow(header, QPointF(40, header->height() / 2.0))));
  ASSERT_TRUE(waitUntil([&] { return frameOf(QStringLiteral("kline_2"))->focused(); }));
  ASSERT_TRUE(waitUntil([&] { return second->body()->hotKeys()->hotKeysEnabled(); }));
  EXPECT_FALSE(first->body()->hotKeys()->hotKeysEnabled());
  // The charts' own keys follow the front card too.
  EXPECT_TRUE(second->body()->chart()->options().hotKeyEnable);
  EXPECT_FALSE(first->body()->chart()->options().hotKeyEnable);
  ASSERT_TRUE(addKey());
  ASSERT_TRUE(waitUntil([&] { return followed(b); }, 15000));

  // A pick: the keys act on the new security at once, before its quote came.
  second->onSearchPick(QStringLiteral("00005.hk"), core::AssetTargetType::stock);
  ASSERT_TRUE(addKey());
  ASSERT_TRUE(waitUntil([] { return followed(QStringLiteral("00005.hk")); }, 15000));

  // The star takes it out again.
  header = second->body()->header();
  ASSERT_TRUE(waitUntil([&] { return header->starPath() == QStringLiteral("assets/icons/zixuan.svg"); }));
  ASSERT_TRUE(click(inWindow(header, header->starRect().center())));
  ASSERT_TRUE(waitUntil([] { return !followed(QStringLiteral("00005.hk")); }, 15000));
  EXPECT_TRUE(waitUntil([&] { return header->starPath() == QStringLiteral("assets/icons/zixuan_n.svg"); }));
  unfollow({a, b});
}

TEST_F(KlineCardX11Test, TypingInTheCardsFieldAndEnterRetargetsTheCard) {
  auto& store = CustomManager::shared();
  // The grid of the test before, if any, is replaced on screen by the new tab's.
  const KlineCCView* before = cardOf(QStringLiteral("kline_1"));
  const qint64 tab = store.openTabWithTemplate(kGridTemplate);
  ASSERT_GT(tab, 0);
  store.updateSelectTabId(tab);
  ASSERT_TRUE(waitUntil([&] {
    const KlineCCView* c = cardOf(QStringLiteral("kline_1"));
    return c != nullptr && c != before;
  }, 15000));
  test::drainEvents();
  KlineCCView* card = cardOf(QStringLiteral("kline_1"));
  module::search::SearchBoxOverlay* box = card->title()->searchBox();
  ASSERT_TRUE(click(inWindow(box, QPointF(60, box->height() / 2.0))));
  ASSERT_TRUE(waitUntil([&] { return box->field()->hasFocus(); }));
  ASSERT_TRUE(type(QStringLiteral("00005")));
  ASSERT_TRUE(waitUntil([&] { return box->isPanelOpen(); }, 15000));
  ASSERT_TRUE(keys({QStringLiteral("Return")}));
  ASSERT_TRUE(waitUntil([&] { return card->viewModel().symbol() == QStringLiteral("00005.hk"); }, 5000))
      << card->viewModel().symbol().toStdString();
  EXPECT_TRUE(waitUntil([&] { return !box->isPanelOpen(); }, 5000));
  ASSERT_TRUE(waitUntil([&] { return card->viewModel().data().name != QStringLiteral("--"); }, 15000));
  EXPECT_EQ(card->title()->shownName(), card->viewModel().data().name);
  EXPECT_EQ(card->body()->chart()->assetId(), QStringLiteral("00005.hk"));
}

}  // namespace
