#include "app/module/quotes/pages/hot_stock/plate_model.h"

#include "app/module/utils/filter/list_pagination_utils.h"
#include "app/quote/http/http_manager.h"
#include "async/lifetime.h"

namespace qorvi::module::quotes {

Json PlateViewModel::buildBody(int type, int pageNum, int pageSize, int sortType) {
  Json body = Json::object();
  body["conceptFlag"] = type != 0 ? "Y" : "N";
  body["pageNum"] = pageNum;
  body["pageSize"] = pageSize;
  body["sortField"] = "changeRate";
  body["sortType"] = sortType != 0 ? 1 : 0;
  return body;
}

QCoro::Task<ListResult> PlateViewModel::fetchStockList(bool loadMore, int type, std::optional<int> pageNum,
                                                       std::optional<int> pageSize, std::optional<int> sortType) {
  const async::Alive alive = async::guard(this);
  PlateStates& s = store();
  const int usedSort = sortType.value_or(s.sortType.value()) != 0 ? 1 : 0;
  const int usedPage = pageNum.value_or(s.pageNum.value());
  Json body = buildBody(type, usedPage, pageSize.value_or(20), usedSort);
  if (!loadMore) _generation.invalidate();
  const std::uint64_t mine = _generation.current();
  quote::QuoteRequest<ListPage> request(QString::fromLatin1(kPath), std::move(body),
                                        [](const Json& payload) { return readListPage(payload); });
  QCoro::Task<ListResult> sent = quote::HttpManager::shared().request(std::move(request));
  ListResult answer = co_await std::move(sent);
  if (!alive || _generation.current() != mine) {
    ListPage dropped;
    dropped.superseded = true;
    dropped.hasNextPage = alive && store().hasMore.value();
    co_return app_core::Success(std::move(dropped));
  }
  if (answer.isFailure()) co_return answer;
  const ListPage& page = answer.success();
  s.list = loadMore ? mergeRows(s.list.value(), page.rows, usedSort == 1, QStringLiteral("changeRate")) : page.rows;
  s.sortType = usedSort;
  s.hasMore = page.hasNextPage;
  s.pageNum = usedPage;
  co_return answer;
}

QCoro::Task<std::optional<ListResult>> PlateViewModel::fetchMore(int type) {
  if (!store().hasMore.value()) co_return std::nullopt;
  const Pagination next = getNextPagination(store().pageNum.value(), 20, static_cast<int>(store().list->size()));
  QCoro::Task<ListResult> task = fetchStockList(true, type, next.pageNum, next.pageSize);
  co_return co_await std::move(task);
}

}  // namespace qorvi::module::quotes
