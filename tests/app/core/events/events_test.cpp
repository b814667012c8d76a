#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <map>
#include <typeindex>
#include <vector>

using namespace qorvi;
using namespace qorvi::events;

namespace {

streams::EventBus& appBus() { return AppUtils::instance().eventBus(); }

// Runs the loop turns that deliver what was fired so far.
void deliver() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

TEST(ApplicationEvents, BothBusesAreOnePerEngine) {
  EXPECT_EQ(&AppUtils::instance(), &AppUtils::instance());
  EXPECT_EQ(&eventBus(), &eventBus());
  EXPECT_NE(&appBus(), &eventBus());
}

TEST(ApplicationEvents, EventFiredBeforeSubscriptionIsLost) {
  appBus().fire(ProxyChangeEvent{});
  int heard = 0;
  streams::Subscription sub = appBus().on<ProxyChangeEvent>([&](const ProxyChangeEvent&) { ++heard; });
  deliver();
  EXPECT_EQ(heard, 0);

  appBus().fire(ProxyChangeEvent{});
  deliver();
  EXPECT_EQ(heard, 1);
}

TEST(ApplicationEvents, UserEventSubscriberHearsEachUserEventOnce) {
  std::map<std::type_index, int> heard;
  int loginOnly = 0;
  streams::Subscription sub =
      appBus().on<UserEvent>([&](const UserEvent& e) { ++heard[std::type_index(typeid(e))]; });
  streams::Subscription login = appBus().on<UserLoginEvent>([&](const UserLoginEvent&) { ++loginOnly; });
  // Not a user event: must not reach the UserEvent subscriber.
  appBus().fire(TradeAccountStatusChangedEvent{true});
  appBus().fire(UserLoginEvent{});
  appBus().fire(UserLogoutEvent{});
  appBus().fire(UserSessionInvalidEvent{});
  appBus().fire(UserUnsubscribedEvent{});
  deliver();

  const std::map<std::type_index, int> expected = {
      {typeid(UserLoginEvent), 1},
      {typeid(UserLogoutEvent), 1},
      {typeid(UserSessionInvalidEvent), 1},
      {typeid(UserUnsubscribedEvent), 1},
  };
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(loginOnly, 1);
}

TEST(ApplicationEvents, IpoStatusStaysOnItsOwnBus) {
  int onModuleBus = 0;
  int onAppBus = 0;
  streams::Subscription a = eventBus().on<IpoStatusChangeEvent>([&](const IpoStatusChangeEvent&) { ++onModuleBus; });
  streams::Subscription b = appBus().on<IpoStatusChangeEvent>([&](const IpoStatusChangeEvent&) { ++onAppBus; });

  appBus().fire(IpoStatusChangeEvent{});
  deliver();
  EXPECT_EQ(onModuleBus, 0);
  EXPECT_EQ(onAppBus, 1);

  eventBus().fire(IpoStatusChangeEvent{});
  deliver();
  EXPECT_EQ(onModuleBus, 1);
  EXPECT_EQ(onAppBus, 1);
}

TEST(ApplicationEvents, FiringNeverRunsASubscriberInline) {
  std::vector<QString> order;
  streams::Subscription sub = appBus().on<HandicapPriceToTradeEvent>([&](const HandicapPriceToTradeEvent& e) {
    order.push_back(e.eventName + u'@' + QString::number(e.price));
    // A subscriber may fire again; that one comes on a later delivery.
    if (e.eventName == QLatin1String(kToTradePanel)) {
      appBus().fire(HandicapPriceToTradeEvent{QString::fromLatin1(kToStockDetail), QStringLiteral("00700.hk"), 0});
      order.push_back(QStringLiteral("fired from subscriber"));
    }
  });

  appBus().fire(HandicapPriceToTradeEvent{QString::fromLatin1(kToTradePanel), QStringLiteral("00700.hk"), 312.4});
  order.push_back(QStringLiteral("after fire"));
  EXPECT_EQ(order, std::vector<QString>{QStringLiteral("after fire")});

  deliver();
  const std::vector<QString> expected = {QStringLiteral("after fire"), QStringLiteral("toTradePanel@312.4"),
                                         QStringLiteral("fired from subscriber"), QStringLiteral("toStockDetail@0")};
  EXPECT_EQ(order, expected);
}

TEST(ApplicationEvents, EventsArriveInFiringOrderAndCarryTheirFields) {
  std::vector<bool> states;
  streams::Subscription sub = appBus().on<TradeAccountStatusChangedEvent>(
      [&](const TradeAccountStatusChangedEvent& e) { states.push_back(e.isLogin); });
  appBus().fire(TradeAccountStatusChangedEvent{true});
  appBus().fire(TradeAccountStatusChangedEvent{false});
  appBus().fire(TradeAccountStatusChangedEvent{true});
  deliver();
  EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
}

TEST(ApplicationEvents, SubscriberCancelledBeforeDeliveryGetsNothing) {
  int cancelled = 0;
  int kept = 0;
  streams::Subscription gone = appBus().on<PermissionFetchEvent>([&](const PermissionFetchEvent&) { ++cancelled; });
  streams::Subscription stays = appBus().on<PermissionFetchEvent>([&](const PermissionFetchEvent&) { ++kept; });
  appBus().fire(PermissionFetchEvent{});
  gone.cancel();
  deliver();
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(kept, 1);
}

TEST(ApplicationEvents, StreamFormReceivesAndCancels) {
  int heard = 0;
  streams::Subscription sub = appBus().on<LocaleChangeEvent>().listen([&](const LocaleChangeEvent&) { ++heard; });
  appBus().fire(LocaleChangeEvent{});
  deliver();
  EXPECT_EQ(heard, 1);
  sub.cancel();
  appBus().fire(LocaleChangeEvent{});
  deliver();
  EXPECT_EQ(heard, 1);
}

}  // namespace
