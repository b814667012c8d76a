#include "app/module/quotes/pages/all_hk_stock/stock_model.h"

#include "app/module/utils/filter/list_pagination_utils.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/http/http_manager.h"
#include "async/lifetime.h"

namespace qorvi::module::quotes {

AllHkStockViewModel::AllHkStockViewModel(PermissionRefresh refreshPermissions)
    : _refreshPermissions(std::move(refreshPermissions)) {}

QCoro::Task<void> AllHkStockViewModel::refreshPermissions() {
  if (_refreshPermissions) {
    QCoro::Task<void> task = _refreshPermissions();
    co_await std::move(task);
    co_return;
  }
  QCoro::Task<bool> fetched = providers::PermissionManager::shared().fetchPermission();
  (void)co_await std::move(fetched);
}

Json AllHkStockViewModel::buildBody(int pageNum, int pageSize, const QString& sortField, int sortType,
                                    const QString& priceId, const std::optional<QString>& marketType,
                                    const QString& marketValueId, const QString& perTtmId) {
  Json body = Json::object();
  body["pageNum"] = pageNum;
  body["pageSize"] = pageSize;
  body["sortField"] = sortField.toStdString();
  body["sortType"] = sortType;
  body["timeMode"] = nullptr;
  body["type"] = "EQTY";
  if (priceId == u"-1") {
    body["priceHigh"] = 1;
  } else if (priceId == u"1-10") {
    body["priceLow"] = 1;
    body["priceHigh"] = 10;
  } else if (priceId == u"10-100") {
    body["priceLow"] = 10;
    body["priceHigh"] = 100;
  } else if (priceId == u"100-") {
    body["priceLow"] = 100;
  }
  if (marketType) body["market"] = marketType->toStdString();
  if (marketValueId == u"-10") {
    body["marketValueHigh"] = 1000000000LL;
  } else if (marketValueId == u"10-100") {
    body["marketValueLow"] = 1000000000LL;
    body["marketValueHigh"] = 10000000000LL;
  } else if (marketValueId == u"100-1000") {
    body["marketValueLow"] = 10000000000LL;
    body["marketValueHigh"] = 100000000000LL;
  } else if (marketValueId == u"1000-") {
    body["marketValueLow"] = 100000000000LL;
  }
  if (perTtmId == u"-10") {
    body["perTtmHigh"] = 10;
  } else if (perTtmId == u"10-") {
    body["perTtmLow"] = 10;
  }
  return body;
}

QCoro::Task<ListResult> AllHkStockViewModel::fetchStockList(bool loadMore, StockListArgs args) {
  const async::Alive alive = async::guard(this);
  // A first page supersedes every load in flight from here on, also while
  // the permissions are being fetched.
  if (!loadMore) _generation.invalidate();
  const std::uint64_t mine = _generation.current();
  const auto superseded = [this, &alive] {
    ListPage dropped;
    dropped.superseded = true;
    dropped.hasNextPage = alive && store().hasMore.value();
    return ListResult(app_core::Success(std::move(dropped)));
  };
  QCoro::Task<void> permissions = refreshPermissions();
  co_await std::move(permissions);
  if (!alive || _generation.current() != mine) co_return superseded();

  AllHkStockStates& s = store();
  const int sortType = args.sortType.value_or(s.sortType.value());
  const QString sortField = args.sortField.value_or(s.sortField.value());
  const int pageNum = args.pageNum.value_or(s.pageNum.value());
  const int pageSize = args.pageSize.value_or(20);
  Json body = buildBody(pageNum, pageSize, sortField, sortType, s.priceId.value(), s.marketType.value(),
                        s.marketValueId.value(), s.perTtmId.value());
  s.loading = true;
  quote::QuoteRequest<ListPage> request(QString::fromLatin1(kPath), std::move(body),
                                        [](const Json& payload) { return readListPage(payload); });
  QCoro::Task<ListResult> sent = quote::HttpManager::shared().request(std::move(request));
  ListResult answer = co_await std::move(sent);
  if (!alive || _generation.current() != mine) co_return superseded();
  s.loading = false;
  if (answer.isFailure()) co_return answer;

  const ListPage& page = answer.success();
  s.list = takeListPage(s.list.value(), page.rows, loadMore, sortType == 1, sortField, tableController);
  s.hasMore = page.hasNextPage;
  s.pageNum = pageNum;
  s.sortType = sortType;
  s.sortField = sortField;
  co_return answer;
}

QCoro::Task<ListResult> AllHkStockViewModel::refreshStockList() {
  StockListArgs args;
  args.pageNum = 1;
  QCoro::Task<ListResult> task = fetchStockList(false, std::move(args));
  co_return co_await std::move(task);
}

QCoro::Task<bool> AllHkStockViewModel::loadMoreStock() {
  if (!store().hasMore.value()) co_return false;
  const Pagination next = getNextPagination(store().pageNum.value(), 20, static_cast<int>(store().list->size()));
  StockListArgs args;
  args.pageNum = next.pageNum;
  args.pageSize = next.pageSize;
  QCoro::Task<ListResult> task = fetchStockList(true, std::move(args));
  const ListResult result = co_await std::move(task);
  co_return result.isFailure() || result.success().hasNextPage;
}

}  // namespace qorvi::module::quotes
