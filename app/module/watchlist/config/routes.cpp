#include "app/module/watchlist/config/routes.h"

#include "app/module/watchlist/pages/stock_manage/watch_stocks_manage.h"
#include "app/module/watchlist/pages/watchgroup_manage/watchlist_manage.h"

namespace qorvi::module::watchlist {

RouterList::RouterList() {
  controller::PageOptions groups;
  groups.description = QStringLiteral("自选分组管理");
  groups.arguments = controller::ArgumentKind::any;
  (void)define(
      QStringLiteral("/watchgroup_manage"),
      [](QWidget* parent, const controller::RouteArguments&) { return new WatchlistManagePage(parent); },
      std::move(groups));

  controller::PageOptions stocks;
  stocks.description = QStringLiteral("自选管理");
  stocks.arguments = controller::ArgumentKind::map;
  watchlistGroupManage = define(
      QStringLiteral("/watchlist_group_manage"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        return new WatchStocksManagerContainer(arguments.get<int>(QStringLiteral("groupId")), parent);
      },
      std::move(stocks));
}

}  // namespace qorvi::module::watchlist
