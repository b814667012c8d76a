// The order panel's submission against the simulated broker's trading book:
// one order per answer row with the toast or tip the user sees, the unknown
// outcomes shown as such and never resent, one order however the press
// repeats, and the confirmed order is the one sent.
#include "order_panel_fixture.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/widgets/loading/indicator_container.h"
#include "app/widgets/loading/loading_init.h"
#include "app/widgets/loading/loading_layer.h"
#include "app/widgets/overlay/overlay_host.h"

#include <QDebug>

#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

using sim::OrderScript;

TEST_F(OrderPanelSim, EachAnswerIsShownAndOneOrderGoesOut) {
  core::RequestManager::setTimeoutMsForTesting(1500);
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  const l10n::L10n t = l10n::L10n::of(nullptr);
  const QString unknown = t.tradePage_tips_order_result_unknown();
  struct Row {
    const char* name;
    std::optional<OrderScript> script;
    QString shown;       // toast, or the unknown tip's text
    bool unknownTip = false;
    bool keepsValues = true;
  };
  const Row rows[] = {
      {"accepted", std::nullopt, t.tradePage_orderedSubmitted(), false, false},
      {"refused", OrderScript::refuse(QStringLiteral("30010"), QStringLiteral("资金不足")),
       t.tradePage_tips_submit_order_failed() + QStringLiteral("，资金不足")},
      {"login gone", OrderScript::refuse(QStringLiteral("10086"), QStringLiteral("登录已失效")),
       t.tradePage_tips_submit_order_failed() + QStringLiteral("，登录已失效")},
      {"late answer", OrderScript::acceptAfter(3000), unknown, true},
      {"dropped", OrderScript::acceptThenDrop(), unknown, true},
      {"504 after accepting", OrderScript::acceptThenStatus(504), unknown, true},
      {"unreadable", OrderScript::acceptThenUnreadable(), unknown, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    enter(QStringLiteral("320.2"), QStringLiteral("300"));
    settle(100);
    routes->clearOrderPosts();
    shown.clear();
    if (r.script) book->script(kNewOrder, *r.script);
    const int loadsBefore = sim->hits(kLoadOrder);
    panel->startTrade(false);
    confirm();
    if (r.unknownTip) {
      ASSERT_TRUE(qorvi::test::waitUntil(
          [&] { return window.findChild<QWidget*>(QStringLiteral("orderResultUnknown")) != nullptr; }, 8000));
      // Today's orders were asked for again.
      EXPECT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kLoadOrder) > loadsBefore; }, 5000));
      EXPECT_TRUE(panel->isSubmitting());
      pressOk();
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return !panel->isSubmitting(); }, 3000));
    } else {
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return toasted(r.shown); }, 8000)) << r.shown.toStdString();
    }
    settle(300);
    EXPECT_EQ(routes->orderPosts(kNewOrder), 1);
    if (r.keepsValues) {
      EXPECT_EQ(panel->quantity, 300);
    } else {
      // Back to one lot and ELO.
      EXPECT_EQ(panel->quantity, 100);
      EXPECT_EQ(container->viewModel()->currentOrderType(), tables::OrderType::ELO);
    }
    EXPECT_DOUBLE_EQ(panel->price, 320.2);
    finishRun();
    EXPECT_EQ(routes->orderPosts(kNewOrder), 1);
  }
}

// The toast of an accepted order is not held up by what follows it: when it
// shows, no load of the trading state has begun; today's orders are loaded
// again after its frame.
TEST_F(OrderPanelSim, AnAcceptedOrdersToastComesBeforeTheLoadsItStarts) {
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  enter(QStringLiteral("320.2"), QStringLiteral("300"));
  pastTheThrottle();
  ASSERT_NE(TradeManager::shared().orderLoadStatus(), providers::ListLoadStatus::loading);
  const QString accepted = l10n::L10n::of(nullptr).tradePage_orderedSubmitted();
  const int loadsBefore = sim->hits(kLoadOrder);
  std::optional<providers::ListLoadStatus> atToast;
  const QMetaObject::Connection watch =
      QObject::connect(&ui::LoadingController::instance(), &ui::LoadingController::changed, [&] {
        const auto& c = ui::LoadingController::instance().content();
        if (c && c->status == accepted && !atToast) atToast = TradeManager::shared().orderLoadStatus();
      });
  panel->startTrade(false);
  confirm();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return atToast.has_value(); }, 8000));
  QObject::disconnect(watch);
  EXPECT_NE(*atToast, providers::ListLoadStatus::loading);
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kLoadOrder) > loadsBefore; }, 5000));
  finishRun();
}

// The frame that shows an accepted order's toast holds the toast alone: of
// the panel it repaints only what lies under the boxes (the spinner's and
// the toast's); the panel resets its fields after it.
TEST_F(OrderPanelSim, AnAcceptedOrdersToastFrameRepaintsOnlyWhatLiesUnderTheBoxes) {
  auto* overlay = new overlay::OverlayHost(&window);
  overlay->setGeometry(window.rect());
  overlay->setContent(nav);
  const overlay::OverlayEntryPtr toasts = ui::LoadingInit::install(*overlay);
  overlay->show();
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  enter(QStringLiteral("320.2"), QStringLiteral("300"));
  pastTheThrottle();
  const QString accepted = l10n::L10n::of(nullptr).tradePage_orderedSubmitted();
  struct Frames final : public QObject {
    QWidget* top = nullptr;
    QWidget* panel = nullptr;
    int pass = -1;  // passes since the toast came; -1 before
    QRegion panelPainted;  // in the first pass, window coordinates
    bool boxPainted = false;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (pass < 0) return false;
      if (e->type() == QEvent::UpdateRequest && o == top) ++pass;
      if (e->type() != QEvent::Paint || pass != 1) return false;
      auto* w = static_cast<QWidget*>(o);
      if (qobject_cast<ui::IndicatorContainer*>(w)) boxPainted = true;
      if (w == panel || panel->isAncestorOf(w)) {
        panelPainted += static_cast<QPaintEvent*>(e)->region().translated(w->mapTo(top, QPoint()));
      }
      return false;
    }
  } frames;
  frames.top = &window;
  frames.panel = container;
  QRegion boxes;
  const QMetaObject::Connection watch =
      QObject::connect(&ui::LoadingController::instance(), &ui::LoadingController::changed, [&] {
        auto* layer = qobject_cast<ui::LoadingLayer*>(toasts->widget());
        if (layer && layer->box()) boxes += QRect(layer->box()->mapTo(&window, QPoint()), layer->box()->size());
        const auto& c = ui::LoadingController::instance().content();
        if (c && c->status == accepted && frames.pass < 0) frames.pass = 0;
      });
  qApp->installEventFilter(&frames);
  panel->startTrade(false);
  confirm();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return frames.pass >= 2; }, 8000));
  qApp->removeEventFilter(&frames);
  QObject::disconnect(watch);
  EXPECT_TRUE(frames.boxPainted);
  EXPECT_TRUE(frames.panelPainted.subtracted(boxes).isEmpty())
      << qPrintable(QDebug::toString(frames.panelPainted.subtracted(boxes).boundingRect()));
  settle(300);
  EXPECT_EQ(panel->quantity, 100);  // reset after the frame
  finishRun();
}

TEST_F(OrderPanelSim, TheBodyCarriesTheConfirmedOrder) {
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  enter(QStringLiteral("320.2"), QStringLiteral("1,200"));
  settle(100);
  routes->clearOrderPosts();
  panel->startTrade(false);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return confirmations() == 1; }, 5000));
  // Prices arriving while the confirmation is open change the panel, not
  // the order the user is confirming.
  AppUtils::instance().eventBus().fire(events::HandicapPriceToTradeEvent{panel->eventName(), QStringLiteral("00700.hk"), 321.4});
  settle(100);
  EXPECT_DOUBLE_EQ(panel->price, 321.4);
  controller->onCurrentPriceChange(322.6);
  controller->onCurrentAmountChange(5000);
  settle(100);
  EXPECT_DOUBLE_EQ(panel->price, 322.6);
  pressOk();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return routes->orderPosts(kNewOrder) == 1; }, 5000));
  const QByteArray body = sim->requests(kNewOrder).last().body;
  EXPECT_TRUE(body.contains("\"orderPrice\":320.2,")) << body.toStdString();
  EXPECT_TRUE(body.contains("\"orderQty\":1200,")) << body.toStdString();
  EXPECT_TRUE(body.contains("\"orderSide\":\"Buy\"")) << body.toStdString();
  EXPECT_TRUE(body.contains("\"hKEXOrderType\":\"E\"")) << body.toStdString();
  finishRun();
}

TEST_F(OrderPanelSim, RepeatedPressesMakeOneOrder) {
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  enter(QStringLiteral("320.2"), QStringLiteral("100"));
  settle(100);
  TradeButton* buy = panel->submitRow()->button();
  ASSERT_NE(buy, nullptr);
  // The desktop's "tradeBuy" key, as the key manager delivers it.
  (void)QCoro::waitFor(hot_keys::HotKeysManager::instance().register_(
      hot_keys::HotKey(SubmitRow::kBuyHotKey, hot_keys::KeyCode::keyB,
                       hot_keys::KeyModifiers{hot_keys::KeyModifier::alt}, hot_keys::HotKeyScope::system)));
  ASSERT_TRUE(buy->listensToHotKey());
  struct Row {
    const char* name;
    std::function<void()> first;
    std::function<void()> second;
  };
  const auto click = [&] { QTest::mouseClick(buy, Qt::LeftButton); };
  const Row rows[] = {
      {"double click 50 ms apart", click,
       [&] {
         QTest::qWait(50);
         QTest::mouseClick(buy, Qt::LeftButton);
       }},
      {"double click 400 ms apart", click,
       [&] {
         QTest::qWait(400);
         QTest::mouseClick(buy, Qt::LeftButton);
       }},
      {"controller twice", click, [&] { controller->trade(false); }},
      {"Enter on the button", click,
       [&] {
         buy->setFocus();
         QTest::keyClick(buy, Qt::Key_Return);
       }},
      {"hot key then a click", [&] { platform.press(SubmitRow::kBuyHotKey); },
       [&] {
         QTest::qWait(100);
         click();
       }},
      {"a click then the hot key", click,
       [&] {
         QTest::qWait(100);
         platform.press(SubmitRow::kBuyHotKey);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    routes->clearOrderPosts();
    buy = panel->submitRow()->button();
    r.first();
    ASSERT_TRUE(controller->tradeDisabled()->value()) << "the first press started no run";
    r.second();
    // The panel's state says so too: a host's buttons follow it.
    EXPECT_TRUE(controller->tradeDisabled()->value());
    settle(200);
    EXPECT_EQ(confirmations(), 1);
    pressOk();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return routes->orderPosts(kNewOrder) >= 1; }, 5000));
    settle(300);
    EXPECT_EQ(routes->orderPosts(kNewOrder), 1);
    EXPECT_EQ(confirmations(), 0);
    finishRun();
    enter(QStringLiteral("320.2"), QStringLiteral("100"));
    settle(100);
  }
}

TEST_F(OrderPanelSim, ModificationsAreNeverSplitAndNeedAnOrderId) {
  const TradeOrder order = placedOrder();
  routes->clearOrderPosts();
  pastTheThrottle();
  TradeActionContainer::Params p;
  p.tradePageMode = core::TradePageMode::modify;
  p.orderData = order;
  TradeAction* panel = open(QStringLiteral("00700.HK"), p);
  EXPECT_DOUBLE_EQ(panel->price, 10.5);
  EXPECT_EQ(panel->quantity, 1000);
  const l10n::L10n t = l10n::L10n::of(nullptr);
  // The broker asks for a split: a modification shows the refusal instead.
  book->script(kModify, OrderScript::refuse(QStringLiteral("50900"), QStringLiteral("委托数量过大")));
  enter(QStringLiteral("10.6"), QStringLiteral("1,000"));
  panel->startTrade(false);
  confirm();
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] { return toasted(t.tradePage_modify_fail() + QStringLiteral("，委托数量过大")); }, 5000));
  settle(300);
  EXPECT_EQ(routes->orderPosts(kModify), 1);
  EXPECT_EQ(routes->orderPosts(kNewOrder), 0);
  EXPECT_EQ(routes->orderPosts(QString::fromLatin1(sim::kSplitAlgoPath)), 0);
  finishRun();

  // An order without its id: nothing goes out.
  TradeOrder noId = order;
  noId.orderId = std::nullopt;
  p.orderData = noId;
  p.assetId = QStringLiteral("00700.HK");
  p.controller = controller.get();
  container->setParams(p);
  container->viewModel()->orderData = noId;
  settle(300);
  routes->clearOrderPosts();
  shown.clear();
  enter(QStringLiteral("10.6"), QStringLiteral("1,000"));
  panel->startTrade(false);
  confirm();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return toasted(t.tradePage_modify_fail()); }, 5000));
  EXPECT_EQ(routes->orderPosts(kModify), 0);
}

TEST_F(OrderPanelSim, TheBuyChecksCompareExactAmounts) {
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  const auto warning = [&] {
    auto* tip = qobject_cast<QLabel*>(visible("popTipContent"));
    return tip ? tip->text() : QString();
  };
  const QString low = l10n::L10n::of(nullptr).tradePage_tips_content_purchasing_power_low();
  struct Row {
    const char* price;
    const char* quantity;
    double cash;
    bool warned;
  };
  // 1.1 x 100 and 0.56 x 300 are a hair above 110 and 168 in binary.
  const Row rows[] = {
      {"1.10", "100", 110, false},
      {"1.10", "100", 109.999, true},
      {"0.56", "300", 168, false},
      {"0.56", "300", 167.999, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.price) + " x " + r.quantity + " with " + std::to_string(r.cash));
    book->setCash(QStringLiteral("A1"), QStringLiteral("HKD"), r.cash);
    ASSERT_TRUE(async::blockingWait(
        TradeManager::shared().requestAccountMainAssetsWithParams(true, core::CurrencyType::HKD)));
    ASSERT_EQ(TradeManager::shared().getCurrentAccountTradeInfo(core::CurrencyType::HKD).mainAssets.purchasingPower,
              r.cash);
    enter(QString::fromLatin1(r.price), QString::fromLatin1(r.quantity));
    settle(100);
    routes->clearOrderPosts();
    panel->startTrade(false);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return confirmations() == 1 || !warning().isEmpty(); }, 5000));
    EXPECT_EQ(warning() == low, r.warned) << warning().toStdString();
    if (r.warned) pressOk();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return confirmations() == 1; }, 5000));
    pressOk("tipsCancel");
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !panel->isSubmitting(); }, 5000));
    EXPECT_EQ(routes->orderPosts(kNewOrder), 0);
  }
}

TEST_F(OrderPanelSim, AFirstBuyWaitsForThePurchasingPower) {
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  const auto warning = [&] {
    auto* tip = qobject_cast<QLabel*>(visible("popTipContent"));
    return tip ? tip->text() : QString();
  };
  enter(QStringLiteral("320.4"), QStringLiteral("100"));
  settle(100);
  // As in a window whose trading state has not received the assets yet.
  TradeManager::shared()._removeTradeInfoByAccountNo(QStringLiteral("A1"));
  panel->startTrade(false);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return confirmations() == 1 || !warning().isEmpty(); }, 5000));
  EXPECT_EQ(warning(), QString());
  EXPECT_EQ(confirmations(), 1);
  pressOk("tipsCancel");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !panel->isSubmitting(); }, 5000));
}

TEST_F(OrderPanelSim, NotSupportedOnlineOpensItsTipAndSplitsOnlyNewOrders) {
  book->setNotSupportedOnline(QStringLiteral("00700.HK"));
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  enter(QStringLiteral("320.2"), QStringLiteral("100"));
  settle(100);
  routes->clearOrderPosts();
  panel->startTrade(false);
  confirm();
  // The tip of an action the broker takes by telephone only.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return confirmations() == 0 && window.findChild<QWidget*>(QStringLiteral("tipsOk")) != nullptr; }, 5000));
  pressOk();
  settle(300);
  EXPECT_EQ(routes->orderPosts(kNewOrder), 1);
  finishRun();
}

}  // namespace
}  // namespace qorvi::module::trade
