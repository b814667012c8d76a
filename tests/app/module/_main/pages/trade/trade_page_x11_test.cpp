// The routed trade page in the signed-in shell under Xvfb, over the demo
// trading book, driven through xdotool as a user does: a burst of clicks on
// "买入" and Enter makes one confirmation and one order at the simulator's
// order route; an answer the broker never gives is shown as unknown, the
// orders tab follows what the broker holds and nothing is sent again.
#include "../../../main/demo_trade_shell_x11_fixture.h"
#include "app/core/controller/app_controller.h"
#include "app/core/utils/request/broker_request.h"
#include "app/module/_main/pages/trade/trade_page.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app/module/utils/trade/widgets/trade_button.h"
#include "app/module/utils/trade/widgets/trade_page_buy_sell_button.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/providers/trade_manager.h"
#include "async/spawn.h"
#include "simulator/simulator.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

namespace qorvi::module::main2::trade {
namespace {

using providers::TradeManager;
using qorvi::test::waitUntil;

constexpr int kWaitMs = 30000;
const QString kNewOrderRoute = QString::fromLatin1(sim::kNewOrderPath);
const QString kSymbol = QStringLiteral("00700.HK");

// Every confirmation that was ever shown, counted once each.
class ConfirmationCounter final : public QObject {
public:
  ConfirmationCounter() { qApp->installEventFilter(this); }
  ~ConfirmationCounter() override { qApp->removeEventFilter(this); }
  [[nodiscard]] int shown() const { return int(_seen.size()); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->objectName() == u"tradePageConfirmRows") _seen.insert(watched);
    return false;
  }

private:
  QSet<QObject*> _seen;
};

QWidget* visibleNamed(const QString& name) {
  for (QWidget* w : QApplication::allWidgets()) {
    if (w->objectName() == name && w->isVisible()) return w;
  }
  return nullptr;
}

TradePage* shownTradePage() {
  for (QWidget* w : QApplication::allWidgets()) {
    if (auto* page = qobject_cast<TradePage*>(w); page && page->isVisible()) return page;
  }
  return nullptr;
}

class TradePageX11Test : public module::main::test::DemoTradeShellX11Fixture {
protected:
  static void SetUpTestSuite() { startDemoTradeShell(QORVI_BINARY, QORVI_PROBE_LIBRARY); }
  static void TearDownTestSuite() { stopShell(); }

  void TearDown() override {
    core::RequestManager::setTimeoutMsForTesting(0);
    closePage();
  }

  // The page of the route action, its buttons enabled for one lot of 00700.
  TradePage* openPage() {
    QVariantMap arguments;
    arguments.insert(QStringLiteral("assetId"), kSymbol);
    async::spawn([](QVariantMap a) -> QCoro::Task<void> {
      QCoro::Task<QVariant> shown = controller::AppController::invokePath(QStringLiteral("/main2/trade_page"), a);
      (void)co_await std::move(shown);
    }(std::move(arguments)));
    TradePage* page = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (page = shownTradePage()) != nullptr; }, kWaitMs));
    if (!page) return nullptr;
    EXPECT_TRUE(waitUntil([&] { return !page->isSubmitDisabled() && page->figures().quantity > 0; }, kWaitMs));
    // The buttons sit in the form, the list's first section: scroll them in.
    ui::SliverScrollView* list = page->scrollList();
    QWidget* buttons = page->buttons();
    const int bottom = buttons->y() + buttons->height() - list->viewport()->height() + 8;
    list->jumpTo(std::clamp(bottom, 0, list->maxOffset()));
    // The dialog comes in animated: click once it has come to rest.
    QPoint at = page->mapToGlobal(QPoint());
    EXPECT_TRUE(waitUntil([&] {
      QTest::qWait(100);
      const QPoint now = page->mapToGlobal(QPoint());
      return std::exchange(at, now) == now;
    }, 5000));
    return page;
  }
  // Tips first (Escape), then the page's dialog itself.
  void closePage() {
    for (int i = 0; i < 3 && visibleNamed(QStringLiteral("tipsOk")); ++i) {
      qorvi::test::xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
      QTest::qWait(400);
    }
    for (int i = 0; i < 3; ++i) {
      TradePage* page = shownTradePage();
      if (!page) break;
      if (const auto control = ui::DesktopDialogControl::of(page)) control->pop();
      waitUntil([&] { return shownTradePage() != page; }, 3000);
    }
  }
  static int orderPosts() { return routes->orderPosts(kNewOrderRoute); }
  static int todayOrders() { return int(book->account(kDemoAccount).todayOrders.size()); }
  static void pressEnter() { ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("key"), QStringLiteral("Return")})); }
  // The checks' notices (a buying-power notice on a cash account) are
  // continued with Enter as a user does, up to the confirmation.
  static bool reachConfirmation(TradePage* shownPage) {
    const QPointer<TradePage> page(shownPage);
    for (int notices = 0; notices < 3; ++notices) {
      if (!waitUntil([] { return visibleNamed(QStringLiteral("tradePageConfirmRows")) ||
                                 visibleNamed(QStringLiteral("tradePageNotice")); },
                     kWaitMs)) {
        QStringList shown;
        for (QWidget* w : QApplication::allWidgets()) {
          const QString n = w->objectName();
          const QString c = QString::fromLatin1(w->metaObject()->className());
          if (w->isVisible() && (n.contains(u"ip", Qt::CaseInsensitive) || n.contains(u"ialog", Qt::CaseInsensitive) ||
                                 c.contains(u"ialog") || n.contains(u"ogin", Qt::CaseInsensitive) ||
                                 n.contains(u"oading", Qt::CaseInsensitive))) {
            shown << n + QStringLiteral("/") + QString::fromLatin1(w->metaObject()->className());
          }
        }
        ADD_FAILURE() << "no confirmation; page " << (page ? (page->isSubmitting() ? "submitting" : "idle") : "gone")
                      << " shown: " << shown.join(u' ').toStdString();
        return false;
      }
      if (visibleNamed(QStringLiteral("tradePageConfirmRows"))) return true;
      auto* notice = qobject_cast<QLabel*>(visibleNamed(QStringLiteral("tradePageNotice")));
      const QString text = notice ? notice->text() : QString();
      qorvi::test::xdotool({QStringLiteral("key"), QStringLiteral("Return")});
      if (!waitUntil([&] {
            auto* now = qobject_cast<QLabel*>(visibleNamed(QStringLiteral("tradePageNotice")));
            return !now || now->text() != text;
          }, 5000)) {
        ADD_FAILURE() << "the notice stays: " << text.toStdString();
        return false;
      }
    }
    return visibleNamed(QStringLiteral("tradePageConfirmRows")) != nullptr;
  }
  static void focusInWindow(QWidget* w) {
    qorvi::test::xdotool({QStringLiteral("windowactivate"), QString::number(w->window()->winId())});
    qorvi::test::xdotool({QStringLiteral("windowfocus"), QString::number(w->window()->winId())});
    w->window()->activateWindow();
    QApplication::setActiveWindow(w->window());
    waitUntil([&] { return w->window()->isActiveWindow(); }, 3000);
    w->setFocus(Qt::TabFocusReason);
  }
};

TEST_F(TradePageX11Test, ABurstOfClicksAndEnterPlaceOneOrder) {
  TradePage* page = openPage();
  ASSERT_NE(page, nullptr);
  routes->clearOrderPosts();
  const int ordersBefore = todayOrders();
  ConfirmationCounter confirmations;
  module::trade::TradeButton* buy = page->buttons()->buyButton();
  ASSERT_NE(buy, nullptr);
  clickOn(buy, buy->rect().center());
  ASSERT_TRUE(qorvi::test::clickWidget(buy, buy->rect().center(), 4));
  ASSERT_TRUE(reachConfirmation(page));
  EXPECT_EQ(confirmations.shown(), 1);
  EXPECT_EQ(orderPosts(), 0) << "nothing leaves before the confirmation";
  pressEnter();
  ASSERT_TRUE(waitUntil([] { return orderPosts() == 1; }, kWaitMs));
  ASSERT_TRUE(waitUntil([&] { return !page->isSubmitting(); }, kWaitMs));
  QTest::qWait(2500);
  EXPECT_EQ(orderPosts(), 1);
  EXPECT_EQ(confirmations.shown(), 1);
  EXPECT_EQ(todayOrders(), ordersBefore + 1);
  EXPECT_EQ(page->currentTab(), 2);
  EXPECT_EQ(page->figures().quantity, page->figures().lotSize) << "success resets the quantity to one lot";
}

TEST_F(TradePageX11Test, EnterHeldOnTheFocusedButtonPlacesOneOrder) {
  TradePage* page = openPage();
  ASSERT_NE(page, nullptr);
  routes->clearOrderPosts();
  ConfirmationCounter confirmations;
  module::trade::TradeButton* buy = page->buttons()->buyButton();
  focusInWindow(buy);
  ASSERT_TRUE(waitUntil([&] { return buy->hasFocus(); }, 5000));
  // Held: the X server repeats the key for a second.
  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("keydown"), QStringLiteral("Return"), QStringLiteral("sleep"),
                                    QStringLiteral("1"), QStringLiteral("keyup"), QStringLiteral("Return")}));
  QTest::qWait(500);
  // The held key opened the checks and answered what came up: either way at
  // most one confirmation and one order.
  if (visibleNamed(QStringLiteral("tradePageNotice")) || visibleNamed(QStringLiteral("tradePageConfirmRows"))) {
    if (reachConfirmation(page)) pressEnter();
  }
  ASSERT_TRUE(waitUntil([&] { return !page->isSubmitting() && confirmations.shown() == 1; }, kWaitMs))
      << "submitting " << page->isSubmitting() << ", confirmations " << confirmations.shown() << ", orders "
      << orderPosts();
  QTest::qWait(2500);
  EXPECT_EQ(confirmations.shown(), 1);
  EXPECT_EQ(orderPosts(), 1);
}

TEST_F(TradePageX11Test, AnAnswerThatNeverComesIsUnknownAndNotSentAgain) {
  core::RequestManager::setTimeoutMsForTesting(1500);
  const struct {
    const char* name;
    sim::OrderScript script;
  } rows[] = {
      {"answered after the time-out", sim::OrderScript::acceptAfter(3000)},
      {"dropped after accepting", sim::OrderScript::acceptThenDrop()},
      {"504 after accepting", sim::OrderScript::acceptThenStatus(504)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TradePage* page = openPage();
    ASSERT_NE(page, nullptr);
    routes->clearOrderPosts();
    book->script(kNewOrderRoute, row.script);
    const int ordersBefore = todayOrders();
    const qint64 quantity = page->figures().quantity;
    const std::string price = page->figures().price.toString();
    const QPointer<TradePage> alive(page);
    module::trade::TradeButton* buy = page->buttons()->buyButton();
    clickOn(buy, buy->rect().center());
    ASSERT_TRUE(reachConfirmation(page));
    pressEnter();
    QLabel* unknown = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (unknown = qobject_cast<QLabel*>(visibleNamed(QStringLiteral("orderResultUnknown")))); },
                          kWaitMs));
    ASSERT_TRUE(waitUntil([&] { return alive && !alive->isSubmitting(); }, kWaitMs));
    EXPECT_EQ(unknown->text(), l10n::L10n::of(page).tradePage_tips_order_result_unknown());
    EXPECT_EQ(visibleNamed(QStringLiteral("tradePageConfirmRows")), nullptr);
    ASSERT_TRUE(alive);
    EXPECT_EQ(page->currentTab(), 2);
    EXPECT_EQ(page->figures().quantity, quantity);
    EXPECT_EQ(page->figures().price.toString(), price);
    EXPECT_EQ(todayOrders(), ordersBefore + 1);
    // Today's orders were reloaded at once and show the order the broker holds.
    const auto& orders = TradeManager::shared().getCurrentAccountTradeInfo().orderList;
    EXPECT_EQ(int(orders.size()), todayOrders());
    pressEnter();  // the tip's OK
    QTest::qWait(3500);
    EXPECT_EQ(orderPosts(), 1);
    closePage();
  }
}

}  // namespace
}  // namespace qorvi::module::main2::trade
