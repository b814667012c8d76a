#include "app/module/quotes/pages/warrants/warrants_model.h"

#include "app/module/utils/filter/list_pagination_utils.h"
#include "app/quote/http/http_manager.h"
#include "async/lifetime.h"

#include <QTimeZone>

namespace qorvi::module::quotes {

WarrantsViewModel::WarrantsViewModel(clock::Clock& clock) : _clock(clock) {}

QDate WarrantsViewModel::addMonthsOverflowing(const QDate& day, int months) {
  return warrant::addMonthsOverflowing(day, months);
}

Json WarrantsViewModel::buildBody(const FilterParams& filter, const QDate& today, const std::optional<QString>& symbol,
                                  const QString& sortField, int sortType, int pageNum, int pageSize) {
  Json body = Json::object();
  warrant::appendFilterBody(body, filter, today);
  if (symbol) body["symbol"] = symbol->toStdString();
  body["sortField"] = sortField.toStdString();
  body["sortType"] = sortType;
  body["pageNum"] = pageNum;
  body["pageSize"] = pageSize;
  return body;
}

FilterParams WarrantsViewModel::getCurrentFilterParams() const {
  const WarrantsStates& s = store();
  FilterParams filter;
  filter.types = s.types.value();
  filter.issuer = s.issuer.value();
  filter.date = s.date.value();
  filter.priceInOut = s.priceInOut.value();
  filter.gearingRate = s.gearingRate.value();
  filter.status = s.status.value();
  filter.minPremium = s.minPremium.value();
  filter.maxPremium = s.maxPremium.value();
  filter.minRate = s.minRate.value();
  filter.maxRate = s.maxRate.value();
  return filter;
}

QCoro::Task<ListResult> WarrantsViewModel::fetchWarrantList(bool loadMore, WarrantListArgs args) {
  const async::Alive alive = async::guard(this);
  WarrantsStates& s = store();
  const FilterParams filter = args.filterParams ? *args.filterParams : getCurrentFilterParams();
  const QString sortField = args.sortField.value_or(s.sortField.value());
  const int sortType = args.sortType.value_or(s.sortType.value());
  const int pageNum = args.pageNum.value_or(s.pageNum.value());
  const int pageSize = args.pageSize.value_or(20);
  const std::optional<QString> symbol = args.symbol ? args.symbol : s.symbol.value();
  const QDate today = _clock.todayIn(QByteArrayLiteral("Asia/Hong_Kong"));
  Json body = buildBody(filter, today, symbol, sortField, sortType, pageNum, pageSize);

  // A first page supersedes every load in flight; a further page only joins them.
  if (!loadMore) _listGeneration.invalidate();
  const std::uint64_t mine = _listGeneration.current();
  s.loading = true;
  quote::QuoteRequest<ListPage> request(QString::fromLatin1(kListPath), std::move(body),
                                        [](const Json& payload) { return readListPage(payload, true); });
  QCoro::Task<ListResult> sent = quote::HttpManager::shared().request(std::move(request));
  ListResult answer = co_await std::move(sent);
  if (!alive || _listGeneration.current() != mine) {
    ListPage dropped;
    dropped.superseded = true;
    dropped.hasNextPage = alive && store().hasMore.value();
    co_return app_core::Success(std::move(dropped));
  }
  s.loading = false;
  if (answer.isFailure()) co_return answer;

  const ListPage& page = answer.success();
  s.list = takeListPage(s.list.value(), page.rows, loadMore, sortType == 1, sortField, tableController);
  s.hasMore = page.hasNextPage;
  s.types = filter.types;
  s.issuer = filter.issuer;
  s.date = filter.date;
  s.priceInOut = filter.priceInOut;
  s.gearingRate = filter.gearingRate;
  s.status = filter.status;
  s.minPremium = filter.minPremium;
  s.maxPremium = filter.maxPremium;
  s.minRate = filter.minRate;
  s.maxRate = filter.maxRate;
  s.sortField = sortField;
  s.sortType = sortType;
  s.pageNum = pageNum;
  s.symbol = symbol;
  co_return answer;
}

QCoro::Task<bool> WarrantsViewModel::fetchMoreWarrant() {
  if (!store().hasMore.value()) co_return false;
  const Pagination next = getNextPagination(store().pageNum.value(), 20, static_cast<int>(store().list->size()));
  WarrantListArgs args;
  args.pageNum = next.pageNum;
  args.pageSize = next.pageSize;
  QCoro::Task<ListResult> task = fetchWarrantList(true, std::move(args));
  const ListResult result = co_await std::move(task);
  co_return result.isFailure() || result.success().hasNextPage;
}

QCoro::Task<ListResult> WarrantsViewModel::refreshWarrant(std::optional<QString> symbol) {
  WarrantListArgs args;
  args.pageNum = 1;
  args.symbol = std::move(symbol);
  QCoro::Task<ListResult> list = fetchWarrantList(false, std::move(args));
  QCoro::Task<void> issuers = fetchIssuer();
  ListResult result = co_await std::move(list);
  co_await std::move(issuers);
  co_return result;
}

QCoro::Task<void> WarrantsViewModel::fetchIssuer() {
  const async::Alive alive = async::guard(this);
  _issuerGeneration.invalidate();
  const std::uint64_t mine = _issuerGeneration.current();
  quote::QuoteRequest<std::vector<WarrantIssuer>> request(QString::fromLatin1(kIssuerPath), std::nullopt,
                                                    [](const Json& payload) {
                                                      if (!payload.is_array()) throw std::invalid_argument("not a list");
                                                      std::vector<WarrantIssuer> out;
                                                      for (const Json& item : payload) out.push_back(WarrantIssuer::fromJson(item));
                                                      return out;
                                                    });
  QCoro::Task<quote::QuoteResult<std::vector<WarrantIssuer>>> sent = quote::HttpManager::shared().request(std::move(request));
  const quote::QuoteResult<std::vector<WarrantIssuer>> answer = co_await std::move(sent);
  if (!alive || _issuerGeneration.current() != mine || answer.isFailure()) co_return;
  store().issuers = answer.success();
}

}  // namespace qorvi::module::quotes
