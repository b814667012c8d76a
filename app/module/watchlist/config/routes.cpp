#include "app/module/watchlist/config/routes.h"

#include "app/core/controller/target.h"
#include "app/module/watchlist/pages/landscape/watch_stocks_landscape.h"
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

  controller::PageOptions landscape;
  landscape.description = QStringLiteral("自选横屏");
  landscape.arguments = controller::ArgumentKind::mapOrNone;
  landscape.transitionType = navigator::TransitionType::none;
  landscape.extData = controller::ExtData{{controller::ExtData::kRotate, 1}};
  watchlistLandscape = define(
      QStringLiteral("/watchlist_landscape"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        return new WatchStocksLandscapeContainer(arguments.get<int>(QStringLiteral("groupId")), parent);
      },
      std::move(landscape));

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
