// The routed trade page in the signed-in shell under Xvfb, over the demo
// trading book, driven through xdotool as a user does: a burst of clicks on
// "买入" and Enter makes one confirmation and one order at the simulator's
// order route; an answer the broker never gives is shown as unknown, the
// orders tab follows what the broker holds and nothing is sent again.
#include "../../../main/demo_trade_shell_x11_fixture.h"
#include "app/core/controller/app_controller.h"
#include "app/core/utils/request/broker_request.h"
#include "app/module/user_account/pages/trade_login/trade_login_pages.h"
#include "app/module/_main/pages/trade/trade_page.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app/module/utils/trade/widgets/trade_button.h"
#include "app/module/utils/trade/widgets/trade_page_buy_sell_button.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/module/utils/trade/widgets/trade_number_field.h"
#include "app/module/utils/trade/widgets/trade_order_type_select.h"
#include "app/module/utils/trade/widgets/trade_page_asset_panel.h"
#include "app/module/utils/trade/widgets/trade_row_item.h"
#include "support/painted_texts.h"
#include "app/providers/trade_manager.h"
#include "async/spawn.h"
#include "simulator/demo_order_seed.h"
#include "simulator/simulator.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>
#include <utility>

namespace qorvi::module::main2::trade {
namespace {

using providers::TradeManager;
using qorvi::test::waitUntil;
using qorvi::Json;

constexpr int kWaitMs = 30000;
const QString kX11NewOrderRoute = QString::fromLatin1(sim::kNewOrderPath);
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


// Every text the visible windows show (painted or in labels), one string.
QString shownTexts() {
  QStringList texts;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    texts << qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(w));
    for (QLabel* label : w->findChildren<QLabel*>()) {
      if (label->isVisible()) texts << label->text();
    }
  }
  return texts.join(u'|');
}

QString confirmationTexts() {
  QWidget* rows = visibleNamed(QStringLiteral("tradePageConfirmRows"));
  if (!rows) return {};
  QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(rows));
  for (QLabel* label : rows->findChildren<QLabel*>()) texts << label->text();
  return texts.join(u'|');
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
  // `priced`: the page comes with a price of its own (a grey stock without
  // a quote has none and the user types it).
  TradePage* openPage(const QString& symbol = kSymbol, QVariantMap arguments = {}, bool priced = true) {
    arguments.insert(QStringLiteral("assetId"), symbol);
    async::spawn([](QVariantMap a) -> QCoro::Task<void> {
      QCoro::Task<QVariant> shown = controller::AppController::invokePath(QStringLiteral("/main2/trade_page"), a);
      (void)co_await std::move(shown);
    }(std::move(arguments)));
    TradePage* page = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (page = shownTradePage()) != nullptr; }, kWaitMs));
    if (!page) return nullptr;
    EXPECT_TRUE(waitUntil([&] { return (!priced || !page->isSubmitDisabled()) && page->figures().quantity > 0; }, kWaitMs))
        << page->figures().symbol.toStdString() << " price " << page->figures().price.toString() << " quantity "
        << page->figures().quantity << " lot " << page->figures().lotSize;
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

  // Types into a field of the form as a user does: click, select all, type.
  static void typeInto(QLineEdit* field, const QString& text) {
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isVisible());
    // Without a window manager the X focus is given as focusInWindow does.
    focusInWindow(field);
    clickOn(field, field->rect().center());
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }, 5000))
        << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none")
        << ", active " << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none")
        << ", field at " << field->mapToGlobal(QPoint()).x() << "," << field->mapToGlobal(QPoint()).y()
        << " in view " << !field->visibleRegion().isEmpty();
    ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text}));
    // The quantity field groups thousands as it is typed.
    ASSERT_TRUE(waitUntil([&] { return QString(field->text()).remove(u',') == text; }, 5000))
        << field->text().toStdString();
  }
  static void enterOrder(TradePage* page, const QString& price, qint64 quantity) {
    if (!price.isEmpty()) typeInto(page->assetPanel()->priceField(), price);
    if (quantity > 0) typeInto(page->assetPanel()->amountField(), QString::number(quantity));
    ASSERT_TRUE(waitUntil([&] { return page->figures().quantity == quantity || quantity <= 0; }, 5000));
  }
  static void pressSide(TradePage* page, bool sell) {
    module::trade::TradeButton* button = sell ? page->buttons()->sellButton() : page->buttons()->buyButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !page->isSubmitDisabled(); }, 5000));
    // A toast's mask left by the previous order takes presses while it shows.
    ASSERT_TRUE(waitUntil([] { return !ui::QORVLoading::isShow(); }, 5000));
    clickOn(button, button->rect().center());
  }
  // A tip's button clicked, or its key pressed where the keyboard is with
  // the tip (Return for OK, Escape for cancel).
  static void answerTip(const QString& button) {
    if (QWidget* b = visibleNamed(button)) {
      qorvi::test::clickWidget(b, b->rect().center());
      return;
    }
    qorvi::test::xdotool({QStringLiteral("key"), button == u"tipsOk" ? QStringLiteral("Return") : QStringLiteral("Escape")});
  }
  // The confirmation cancelled: the submission ends and nothing is sent.
  static void cancelConfirmation(TradePage* page) {
    answerTip(QStringLiteral("tipsCancel"));
    ASSERT_TRUE(waitUntil([&] { return !page->isSubmitting(); }, kWaitMs));
  }
  static int orderPosts() { return routes->orderPosts(kX11NewOrderRoute); }
  static int todayOrders() { return int(book->account(kDemoAccount).todayOrders.size()); }
  static void pressEnter() { ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("key"), QStringLiteral("Return")})); }
  // The checks' notices (a buying-power notice on a cash account) are
  // continued with Enter as a user does, up to the confirmation.
  // `byClick`: the notices' OK clicked (after typing, the keyboard stays
  // with the page's field).
  static bool reachConfirmation(TradePage* shownPage, QStringList* passed = nullptr, bool byClick = false) {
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
      if (passed) passed->append(text);
      if (byClick) {
        answerTip(QStringLiteral("tipsOk"));
      } else {
        // The keyboard goes with the notice's window first: under load the
        // X focus follows a new dialog late.
        activateWindowOf(notice);
        qorvi::test::xdotool({QStringLiteral("key"), QStringLiteral("Return")});
      }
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
  // The keyboard goes to `w`'s window (under load the X focus follows a new
  // dialog late), its focus widget kept.
  static void activateWindowOf(QWidget* w) {
    if (!w) return;
    qorvi::test::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(w->window()->winId())});
    w->window()->activateWindow();
    waitUntil([&] { return w->window()->isActiveWindow(); }, 3000);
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
  activateWindowOf(visibleNamed(QStringLiteral("tradePageConfirmRows")));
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

// With the second confirmation of buys turned on (as the account's settings
// window turns it, at the broker), a confirmed buy asks for the trade
// password before anything leaves; the password given, the one order goes.
TEST_F(TradePageX11Test, WithTheSecondConfirmationOnAConfirmedBuyAsksTheTradePasswordFirst) {
  providers::AccountManager& accounts = providers::AccountManager::shared();
  ASSERT_TRUE(window::wtest::await(accounts.updateBiology2FA(kDemoAccount, true, false)));
  ASSERT_TRUE(accounts.getAccount(kDemoAccount)->biology2FA);
  struct Off {
    ~Off() { (void)window::wtest::await(providers::AccountManager::shared().updateBiology2FA(kDemoAccount, false, false)); }
  } off;
  TradePage* page = openPage();
  ASSERT_NE(page, nullptr);
  routes->clearOrderPosts();
  pressSide(page, false);
  ASSERT_TRUE(reachConfirmation(page));
  activateWindowOf(visibleNamed(QStringLiteral("tradePageConfirmRows")));
  pressEnter();
  user_account::Trade2FAPage* ask = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (auto* c : QApplication::allWidgets()) {
      if (auto* p = qobject_cast<user_account::Trade2FAPage*>(c); p && p->isVisible()) ask = p;
    }
    return ask != nullptr;
  }, kWaitMs));
  EXPECT_EQ(ask->accountEdit()->text(), kDemoAccount);
  QTest::qWait(500);
  EXPECT_EQ(orderPosts(), 0) << "nothing leaves before the password";
  typeInto(ask->passwordEdit(), QStringLiteral("pw-") + kDemoAccount);
  QWidget* confirm = ask->confirmButton();
  ASSERT_TRUE(waitUntil([&] { return confirm->isEnabled(); }, 5000));
  clickOn(confirm, confirm->rect().center());
  ASSERT_TRUE(waitUntil([] { return orderPosts() == 1; }, kWaitMs));
  ASSERT_TRUE(waitUntil([&] { return !page->isSubmitting(); }, kWaitMs));
  EXPECT_EQ(orderPosts(), 1);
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
    book->script(kX11NewOrderRoute, row.script);
    const int ordersBefore = todayOrders();
    const qint64 quantity = page->figures().quantity;
    const std::string price = page->figures().price.toString();
    const QPointer<TradePage> alive(page);
    module::trade::TradeButton* buy = page->buttons()->buyButton();
    clickOn(buy, buy->rect().center());
    ASSERT_TRUE(reachConfirmation(page));
    answerTip(QStringLiteral("tipsOk"));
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
    answerTip(QStringLiteral("tipsOk"));
    QTest::qWait(3500);
    EXPECT_EQ(orderPosts(), 1);
    closePage();
  }
}

// Quantity in whole lots whose cost at the page's price lies above `floor`
// and at most `ceiling` (0 when there is none).
qint64 lotsCosting(const OrderDraft& d, const Decimal& floor, const Decimal& ceiling) {
  const Decimal lotCost = d.price * Decimal(d.lotSize);
  for (qint64 lots = 1; lots <= 3000; ++lots) {
    const Decimal cost = lotCost * Decimal(lots);
    if (cost > floor && cost <= ceiling) return lots * d.lotSize;
    if (cost > ceiling) break;
  }
  return 0;
}

// Each check's notice in the real window, continued with Enter up to the
// confirmation, which is then cancelled: nothing reaches the broker.
TEST_F(TradePageX11Test, EachCheckShowsItsNoticeAndContinuesToTheConfirmation) {
  const l10n::L10n t = l10n::L10n::of(nullptr);
  const QString minUnit = QStringLiteral("当前的委托价格最小单位为");
  enum class Size { asGiven, aboveBuyingPower, betweenCashAndBuyingPower };
  const struct {
    const char* name;
    QString symbol;
    bool sell;
    QString price;  // empty: the page's
    qint64 quantity;
    Size size;
    QStringList notices;  // texts or parts of them, in order
    QString quantityNote;
  } rows[] = {
      {"price off the step", QStringLiteral("00005.HK"), false, QStringLiteral("1.23"), 400, Size::asGiven,
       {QStringLiteral("(00005.HK)") + minUnit + QStringLiteral("0.05，您的报价1.23")}, {}},
      {"sell over the position", QStringLiteral("01211.HK"), true, {}, 1000, Size::asGiven,
       {t.tradePage_tips_content_insufficient_position()}, t.tradePage_over_max_position()},
      {"cost above the buying power", QStringLiteral("00700.HK"), false, {}, 0, Size::aboveBuyingPower,
       {t.tradePage_tips_content_purchasing_power_low()}, {}},
      {"cost between cash and buying power", QStringLiteral("00700.HK"), false, {}, 0,
       Size::betweenCashAndBuyingPower, {t.tradePage_tips_content_insufficient_funds()}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The exchange's stock bands (the simulator's quote table has none of category "01").
    Json bands = Json::array();
    for (const auto& [low, high, step] : {std::tuple{0.5, 10.0, 0.01}, {10.0, 20.0, 0.02}, {20.0, 100.0, 0.05},
                                          {100.0, 200.0, 0.1}, {200.0, 500.0, 0.2}}) {
      bands.push_back({{"category", "01"}, {"low", low}, {"high", high}, {"spread", step}});
    }
    sim().script(QStringLiteral("/v3/stock/spread"),
                 {nullptr, sim::HttpReply::json({{"code", "200"}, {"msg", "success"}, {"body", bands}}), 0, 1});
    TradePage* page = openPage(row.symbol);
    ASSERT_NE(page, nullptr);
    routes->clearOrderPosts();
    // A price on the step unless the row is about the step.
    QString price = row.price;
    if (price.isEmpty()) {
      const TradePageFigures& f = page->figures();
      price = QString::fromStdString(((f.price / f.priceStep).floor() * f.priceStep).toStringAsFixed(3));
    }
    enterOrder(page, price, 0);
    qint64 quantity = row.quantity;
    if (row.size != Size::asGiven) {
      const OrderDraft d = page->draft(false);
      if (row.size == Size::aboveBuyingPower) {
        quantity = lotsCosting(d, d.purchasingPower, d.purchasingPower * Decimal(10));
      } else {
        ASSERT_LT(d.availableCash, d.purchasingPower) << "the demo account has credit beyond its cash";
        quantity = lotsCosting(d, d.availableCash, d.purchasingPower);
      }
      ASSERT_GT(quantity, 0) << "cash " << d.availableCash.toString() << ", buying power "
                             << d.purchasingPower.toString();
    }
    enterOrder(page, {}, quantity);
    ASSERT_EQ(page->figures().price, *Decimal::parse(std::string_view(price.toStdString())));
    pressSide(page, row.sell);
    QStringList notices;
    ASSERT_TRUE(reachConfirmation(page, &notices, true));
    ASSERT_EQ(notices.size(), row.notices.size())
        << notices.join(u'/').toStdString() << " step " << page->figures().priceStep.toString();
    for (int i = 0; i < notices.size(); ++i) {
      EXPECT_TRUE(notices[i].contains(row.notices[i])) << notices[i].toStdString();
    }
    const QString rows = confirmationTexts();
    if (!row.quantityNote.isEmpty()) EXPECT_TRUE(rows.contains(row.quantityNote)) << rows.toStdString();
    EXPECT_TRUE(rows.contains(QString::number(quantity))) << rows.toStdString();
    cancelConfirmation(page);
    EXPECT_EQ(orderPosts(), 0);
    closePage();
  }
}

// A US security: the row names the only type without a choice; the amount
// is in dollars with grouping and cents.
TEST_F(TradePageX11Test, AUsOrderIsALimitOrderInDollars) {
  TradePage* page = openPage(QStringLiteral("AAPL.US"));
  ASSERT_NE(page, nullptr);
  routes->clearOrderPosts();
  ASSERT_TRUE(page->orderTypeRow()->isVisible());
  EXPECT_FALSE(page->orderTypeSelect()->hasArrow());
  // Painted in pieces where the line may wrap: read as one text.
  const QString row = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(page->orderTypeRow())).join(QString());
  EXPECT_TRUE(row.contains(QStringLiteral("限价单(LO)"))) << row.toStdString();
  clickOn(page->orderTypeSelect(), page->orderTypeSelect()->rect().center());
  QTest::qWait(300);
  EXPECT_FALSE(page->orderTypeSelect()->isMenuOpen());
  enterOrder(page, QStringLiteral("1234.5"), 1);
  pressSide(page, false);
  ASSERT_TRUE(reachConfirmation(page, nullptr, true));
  const QString rows = confirmationTexts();
  EXPECT_TRUE(rows.contains(QStringLiteral("USD 1,234.50"))) << rows.toStdString();
  EXPECT_TRUE(QString(rows).remove(u'|').contains(QStringLiteral("限价单(LO)"))) << rows.toStdString();
  cancelConfirmation(page);
  EXPECT_EQ(orderPosts(), 0);
}

// A refusal is a failure toast with the broker's message; the page still
// shows today's orders and the trading state reloads two seconds later.
TEST_F(TradePageX11Test, ARefusalShowsTheMessageAndReloadsLater) {
  TradePage* page = openPage();
  ASSERT_NE(page, nullptr);
  routes->clearOrderPosts();
  book->script(kX11NewOrderRoute, sim::OrderScript::refuse(QStringLiteral("5001"), QStringLiteral("超出交易时段")));
  const int ordersBefore = todayOrders();
  // Past the trading state's gap between reloads, so the later one is sent.
  QTest::qWait(5500);
  pressSide(page, false);
  ASSERT_TRUE(reachConfirmation(page));
  const QString assets = QString::fromLatin1(sim::kMainAssetPath);
  answerTip(QStringLiteral("tipsOk"));
  const QString expected = QStringLiteral("下单失败，超出交易时段");
  ASSERT_TRUE(waitUntil([&] { return shownTexts().contains(expected); }, kWaitMs)) << shownTexts().toStdString();
  const int assetLoads = sim().hits(assets);
  ASSERT_TRUE(waitUntil([&] { return !page->isSubmitting(); }, kWaitMs));
  EXPECT_EQ(page->currentTab(), 2);
  EXPECT_EQ(todayOrders(), ordersBefore);
  QTest::qWait(1000);
  EXPECT_EQ(sim().hits(assets), assetLoads) << "not before two seconds";
  EXPECT_TRUE(waitUntil([&] { return sim().hits(assets) > assetLoads; }, 5000));
  EXPECT_EQ(orderPosts(), 1);
}

// A modification of a partly filled sell may sell what it holds back: the
// position plus the order's open part, without the position notice.
TEST_F(TradePageX11Test, AModificationSellsThePositionPlusTheOpenPart) {
  const QString asset = QStringLiteral("00388.HK");
  sim::TradeBook::Account& account = book->account(kDemoAccount);
  const double heldBefore = account.positions[asset].qty;
  account.positions[asset].qty = 300;
  const QString orderId = QStringLiteral("S41G-MOD-1");
  account.todayOrders.append(sim::demoOrderJson(kDemoAccount, orderId, asset, QStringLiteral("香港交易所"),
                                                QStringLiteral("Sell"), QStringLiteral("L"),
                                                QStringLiteral("PARTIALLY_FILLED"), 300.0, 1000, 200, QStringLiteral("1"),
                                                qorvi::test::now().toLocalTime()));
  ASSERT_TRUE(window::wtest::await(TradeManager::shared().initialCurrentTrade(true)));
  std::optional<providers::TradeOrder> order;
  for (const providers::TradeOrder& o : TradeManager::shared().getCurrentAccountTradeInfo().orderList) {
    if (o.orderId == orderId) order = o;
  }
  ASSERT_TRUE(order);
  QVariantMap arguments;
  arguments.insert(QStringLiteral("tradePageMode"), QStringLiteral("modify"));
  arguments.insert(QStringLiteral("orderData"), QVariant::fromValue(*order));
  TradePage* page = openPage(asset, arguments);
  ASSERT_NE(page, nullptr);
  routes->clearOrderPosts();
  enterOrder(page, {}, 1100);
  pressSide(page, true);
  QStringList notices;
  ASSERT_TRUE(reachConfirmation(page, &notices, true));
  EXPECT_TRUE(notices.isEmpty()) << notices.join(u'/').toStdString();
  EXPECT_FALSE(confirmationTexts().contains(l10n::L10n::of(page).tradePage_over_max_position()));
  answerTip(QStringLiteral("tipsOk"));
  const QString modify = QString::fromLatin1(sim::kModifyOrderPath);
  ASSERT_TRUE(waitUntil([&] { return routes->orderPosts(modify) == 1; }, kWaitMs));
  const Json body = routes->orderPosts().last().json().value_or(Json::object());
  EXPECT_EQ(body.dump().find("1100") != std::string::npos, true) << body.dump();
  ASSERT_TRUE(waitUntil([&] { return !page->isSubmitting(); }, kWaitMs));
  QTest::qWait(500);
  EXPECT_EQ(routes->orderPosts(modify), 1);
  EXPECT_EQ(orderPosts(), 0);
  account.positions[asset].qty = heldBefore;
}

// A grey-market buy: the confirmation names the grey side and the broker
// receives the grey order type.
TEST_F(TradePageX11Test, AGreyOrderIsSentAsGrey) {
  // The grey notice has its own tests; here it is taken as read.
  TradePage::setGreyNotice([](QWidget*) -> QCoro::Task<bool> { co_return true; });
  QVariantMap arguments;
  arguments.insert(QStringLiteral("tradePageMode"), QStringLiteral("greyMarket"));
  TradePage* page = openPage(QStringLiteral("02590.HK"), arguments, false);
  TradePage::setGreyNotice({});
  ASSERT_NE(page, nullptr);
  routes->clearOrderPosts();
  enterOrder(page, QStringLiteral("10.500"), page->figures().lotSize);
  const int ordersBefore = todayOrders();
  pressSide(page, false);
  ASSERT_TRUE(reachConfirmation(page, nullptr, true));
  const QString rows = confirmationTexts();
  EXPECT_TRUE(rows.contains(QStringLiteral("暗盘买入"))) << rows.toStdString();
  answerTip(QStringLiteral("tipsOk"));
  ASSERT_TRUE(waitUntil([] { return orderPosts() == 1; }, kWaitMs));
  const Json body = routes->orderPosts().last().json().value_or(Json::object());
  EXPECT_EQ(body.value("hKEXOrderType", std::string()), "G") << body.dump();
  ASSERT_TRUE(waitUntil([&] { return !page->isSubmitting(); }, kWaitMs));
  EXPECT_EQ(todayOrders(), ordersBefore + 1);
}

// An account with the biometric second factor is asked for it after the
// confirmation; closing that dialog sends nothing.
TEST_F(TradePageX11Test, ADeclinedSecondFactorSendsNothing) {
  const providers::AccountPtr account = TradeManager::currentAccount();
  ASSERT_TRUE(account);
  account->biology2FA = true;
  TradePage* page = openPage();
  ASSERT_NE(page, nullptr);
  routes->clearOrderPosts();
  pressSide(page, false);
  ASSERT_TRUE(reachConfirmation(page));
  answerTip(QStringLiteral("tipsOk"));
  QWidget* factor = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (QWidget* w : QApplication::allWidgets()) {
      if (w->isVisible() && QByteArrayView(w->metaObject()->className()).endsWith("Trade2FAPage")) factor = w;
    }
    return factor != nullptr;
  }, kWaitMs));
  {
    // The factor's dialog closed by its close button, as a user declines.
    QWidget* close = nullptr;
    for (QWidget* p = factor->parentWidget(); p && !close; p = p->parentWidget()) {
      for (QWidget* w : p->findChildren<QWidget*>(QStringLiteral("desktopDialogClose"), Qt::FindDirectChildrenOnly)) {
        if (w->isVisible()) close = w;
      }
    }
    ASSERT_NE(close, nullptr);
    clickOn(close, close->rect().center());
  }
  EXPECT_TRUE(waitUntil([&] { return !page->isSubmitting(); }, kWaitMs));
  QTest::qWait(500);
  EXPECT_EQ(orderPosts(), 0);
  account->biology2FA = false;
}

}  // namespace
}  // namespace qorvi::module::main2::trade
