#include "app/module/quotes/pages/etf/etf_model.h"

#include "app/module/quotes/pages/widgets/list_answer.h"
#include "app/quote/http/http_manager.h"
#include "async/spawn.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <stdexcept>

namespace qorvi::module::quotes {

namespace {

using quote::QuoteError;
using quote::QuoteRequest;
using quote::QuoteResult;

const QString kListPath = QStringLiteral("/v3/etf/list");

std::string text(const QString& s) { return s.toStdString(); }

// The list answer: "list" must be a list and "hasNextPage" a boolean.
ETFViewModel::Page readPage(const Json& payload) {
  if (!payload.is_object()) throw std::invalid_argument("payload");
  const auto list = payload.find("list");
  const auto next = payload.find("hasNextPage");
  if (list == payload.end() || !list->is_array()) throw std::invalid_argument("list");
  if (next == payload.end() || !next->is_boolean()) throw std::invalid_argument("hasNextPage");
  std::vector<Json> rows(list->begin(), list->end());
  return {rows, next->get<bool>()};
}

template <class R>
std::vector<R> readOptions(const Json& payload) {
  if (!payload.is_array()) throw std::invalid_argument("options");
  std::vector<R> out;
  for (const Json& item : payload) {
    auto option = R::fromJson(item);
    if (!option) throw std::invalid_argument("option");
    out.push_back(*option);
  }
  return out;
}

}  // namespace

ETFViewModel::ETFViewModel(QObject* parent) { setParent(parent); }

ETFViewModel::~ETFViewModel() = default;

etf::FilterParams ETFViewModel::appliedFilter() const {
  const ETFStates& s = store();
  etf::FilterParams f;
  f.area = s.area.value();
  f.direction = s.direction.value();
  f.category = s.category.value();
  f.issuer = s.issuer.value();
  f.underlying = s.underlying.value();
  f.expenseRateHigh = s.expenseRateHigh.value();
  f.expenseRateLow = s.expenseRateLow.value();
  f.totalAssetHigh = s.totalAssetHigh.value();
  f.totalAssetLow = s.totalAssetLow.value();
  return f;
}

Json ETFViewModel::listBody(const FetchArgs& args) const {
  const ETFStates& s = store();
  Json body = Json::object();
  body["pageNum"] = args.pageNum.value_or(s.pageNum.value());
  body["pageSize"] = args.pageSize.value_or(20);
  body["sortField"] = text(args.sortField.value_or(s.sortField.value()));
  body["sortType"] = args.sortType.value_or(s.sortType.value());
  etf::FilterParams filter = args.moreFilter.value_or(appliedFilter());
  filter.issuer = args.issuer.value_or(s.issuer.value());
  filter.category = args.category.value_or(s.category.value());
  filter.underlying = args.underlying.value_or(s.underlying.value());
  etf::appendFilterBody(body, filter);
  return body;
}

QCoro::Task<QuoteResult<ETFViewModel::Page>> ETFViewModel::fetchHkStockETF(bool loadMore, FetchArgs args) {
  QPointer<ETFViewModel> self(this);
  const Json body = listBody(args);
  const std::uint64_t generation = loadMore ? _listGeneration.current() : _listGeneration.next().value();
  const etf::FilterParams filter = args.moreFilter.value_or(appliedFilter());
  ETFStates& s = store();
  const int pageNum = body["pageNum"].get<int>();
  const QString sortField = QString::fromStdString(body["sortField"].get<std::string>());
  const int sortType = body["sortType"].get<int>();
  const QString issuer = args.issuer.value_or(s.issuer.value());
  const QString category = args.category.value_or(s.category.value());
  const QString underlying = args.underlying.value_or(s.underlying.value());
  s.loading = true;

  QCoro::Task<QuoteResult<Page>> sent =
      quote::HttpManager::shared().request(QuoteRequest<Page>(kListPath, body, readPage), quote::MarketType::hk);
  QuoteResult<Page> result = co_await std::move(sent);
  if (!self || generation != _listGeneration.current()) {
    // A newer load took over: this answer changes nothing, and its caller
    // ends its refresh or load-more with the list as it stands.
    if (!self) co_return result;
    co_return app_core::Success<Page>{{store().list.value(), store().hasMore.value()}};
  }
  s.loading = false;
  if (!result.isSuccess()) co_return result;
  const Page& page = result.success();
  s.pageNum = pageNum;
  s.sortField = sortField;
  s.sortType = sortType;
  s.issuer = issuer;
  s.category = category;
  s.underlying = underlying;
  const Json shown = takeListPage(Json(s.list.value()), Json(page.first), loadMore, sortType == 1, sortField,
                                  tableController);
  s.list = shown.get<std::vector<Json>>();
  s.hasMore = page.second;
  s.area = filter.area;
  s.direction = filter.direction;
  s.expenseRateHigh = filter.expenseRateHigh;
  s.expenseRateLow = filter.expenseRateLow;
  s.totalAssetHigh = filter.totalAssetHigh;
  s.totalAssetLow = filter.totalAssetLow;
  co_return result;
}

QCoro::Task<bool> ETFViewModel::fetchMoreHkStockETF() {
  if (!store().hasMore.value()) co_return false;
  const Pagination next = getNextPagination(store().pageNum.value(), 20, static_cast<int>(store().list.value().size()));
  FetchArgs args;
  args.pageNum = next.pageNum;
  args.pageSize = next.pageSize;
  const QuoteResult<Page> result = co_await fetchHkStockETF(true, args);
  co_return !result.isSuccess() || result.success().second;
}

QCoro::Task<void> ETFViewModel::refreshHkStockETF() {
  FetchArgs first;
  first.pageNum = 1;
  auto list = fetchHkStockETF(false, first);
  auto issuers = fetchIssuer();
  auto areas = fetchArea();
  auto directions = fetchDirection();
  (void)co_await std::move(list);
  co_await std::move(issuers);
  co_await std::move(areas);
  co_await std::move(directions);
}

QCoro::Task<void> ETFViewModel::fetchIssuer() {
  QPointer<ETFViewModel> self(this);
  auto result = co_await quote::HttpManager::shared().request(
      QuoteRequest<std::vector<etf::Issuer>>(QStringLiteral("/v3/etf/issuer"), std::nullopt, readOptions<etf::Issuer>),
      quote::MarketType::hk);
  if (self && result.isSuccess()) store().issuers = result.success();
}

QCoro::Task<void> ETFViewModel::fetchArea() {
  QPointer<ETFViewModel> self(this);
  auto result = co_await quote::HttpManager::shared().request(
      QuoteRequest<std::vector<etf::Area>>(QStringLiteral("/v3/etf/area"), std::nullopt, readOptions<etf::Area>), quote::MarketType::hk);
  if (self && result.isSuccess()) store().areas = result.success();
}

QCoro::Task<void> ETFViewModel::fetchDirection() {
  QPointer<ETFViewModel> self(this);
  auto result = co_await quote::HttpManager::shared().request(
      QuoteRequest<std::vector<etf::Direction>>(QStringLiteral("/v3/etf/direction"), std::nullopt, readOptions<etf::Direction>),
      quote::MarketType::hk);
  if (self && result.isSuccess()) store().directions = result.success();
}

void ETFViewModel::setFilterActive(int index, bool active) {
  if (index < 0 || index > 3) return;
  std::array<bool, 4> now = store().filterActive.value();
  if (now[static_cast<std::size_t>(index)] == active) return;
  std::array<bool, 4> next{};
  next[static_cast<std::size_t>(index)] = active;
  store().filterActive = next;
}

}  // namespace qorvi::module::quotes
