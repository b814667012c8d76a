// The facts subsystems announce to each other inside one engine. All travel on
// the application bus (AppUtils) except IpoStatusChangeEvent, which has the
// events-module bus (eventBus()) to itself. Nothing here crosses windows.
#pragma once

#include "streams/event_bus.h"

#include <QString>

namespace qorvi::events {

// Base of the four user events: a handler for UserEvent hears all of them.
class UserEvent : public streams::BusEvent {
protected:
  UserEvent() = default;
};

class UserLoginEvent final : public UserEvent {};
class UserLogoutEvent final : public UserEvent {};
class UserSessionInvalidEvent final : public UserEvent {};
class UserUnsubscribedEvent final : public UserEvent {};

// A trading account has just signed in (true) or been signed out (false).
struct TradeAccountStatusChangedEvent {
  bool isLogin = false;
};

struct TradeLoginNotification {};
struct FundTradeEvent {};
struct ProxyChangeEvent {};
struct LocaleChangeEvent {};
struct PermissionFetchEvent {};
struct IpoStatusChangeEvent {};
struct OnResponseEvent {};

// A price clicked in an order book, for the order-entry panel whose target
// name and security match.
struct HandicapPriceToTradeEvent {
  QString eventName;
  QString assetId;
  // 0 when the clicked level has no price.
  double price = 0;
};

// Targets of HandicapPriceToTradeEvent.
inline constexpr const char* kToStockDetail = "toStockDetail";
inline constexpr const char* kToStockDetailGrey = "toStockDetailGrey";
inline constexpr const char* kToTradePanel = "toTradePanel";
inline constexpr const char* kToTradePanelSubWindow = "toTradePanelSubWindow";
inline constexpr const char* kToTradePanelGreySubWindow = "toTradePanelGreySubWindow";

// The events-module bus of this engine, made on first use.
[[nodiscard]] streams::EventBus& eventBus();

}  // namespace qorvi::events
