#include "app/root/router/page_permission_observer.h"

#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"

namespace qorvi::config {

PagePermissionObserver::PagePermissionObserver()
    : _routes{QStringLiteral("quotes/warrants-center"),      QStringLiteral("quotes/asset_detail"),
              QStringLiteral("quotes/quote-etf"),            QStringLiteral("main2/derivative"),
              QStringLiteral("quotes/industry-concept-list"), QStringLiteral("quotes/all-hk-stock"),
              QStringLiteral("main2/ah_premium"),            QStringLiteral("quotes/stock-ranking"),
              QStringLiteral("quotes/us-etf"),               QStringLiteral("watchlist/watchlist_landscape")},
      _lookup(_routes.begin(), _routes.end()) {}

void PagePermissionObserver::didPush(const navigator::RoutePtr& route, const navigator::RoutePtr&) {
  if (route && !route->name().isEmpty() && _lookup.contains(route->name())) {
    AppUtils::instance().eventBus().fire(events::PermissionFetchEvent{});
  }
}

}  // namespace qorvi::config
