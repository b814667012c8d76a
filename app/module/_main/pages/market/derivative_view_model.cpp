#include "app/module/_main/pages/market/derivative_view_model.h"

#include "app/core/utils/symbol_utils.h"
#include "app/quote/http/fetcher/capital_fetch_handler.h"
#include "async/lifetime.h"
#include "async/when_all.h"
#include "utils/enum_support.h"

namespace qorvi::module::main2::market {

namespace {

using quote::WarrantStatisticsType;
using table::ColumnSortType;

// Mainland and US underlyings have no Hong Kong derivatives to show.
bool isHongKongUnderlying(const quote::WarrantRankBean& row) {
  const QString market = core::SymbolUtils::marketAbbr(row.symbol.value_or(QString())).toLower();
  return market != u"sh" && market != u"sz" && market != u"us";
}

std::size_t statisticsSlot(WarrantStatisticsType type) { return std::size_t(utils::enumIndex(type)); }

}  // namespace

WarrantRank defaultWarrantRank() {
  WarrantRank rank;
  rank.sortType = ColumnSortType::DESC;
  rank.sortField = DerivativeViewModel::kWarrantAmount;
  rank.hasMore = false;
  rank.pageNum = 1;
  return rank;
}

DerivativeViewModel::DerivativeViewModel(QObject* parent) : QObject(parent) {}

const std::optional<quote::WarrantStatisticsModel>& DerivativeViewModel::getState(WarrantStatisticsType type) const {
  return _store.statistics[statisticsSlot(type)];
}

const WarrantRank& DerivativeViewModel::rankOf(WarrantStatisticsType type) const {
  return isB(type) ? _store.rankB : _store.rankD;
}

double DerivativeViewModel::goodPercent() const {
  const auto share = [this](WarrantStatisticsType t) { return getState(t) ? getState(t)->amountPercent.value_or(0) : 0.0; };
  return share(WarrantStatisticsType::BU) + share(WarrantStatisticsType::DC);
}

double DerivativeViewModel::badPercent() const {
  const auto share = [this](WarrantStatisticsType t) { return getState(t) ? getState(t)->amountPercent.value_or(0) : 0.0; };
  return share(WarrantStatisticsType::BE) + share(WarrantStatisticsType::DP);
}

QCoro::Task<bool> DerivativeViewModel::fetchStatistic() {
  const async::Alive alive = async::guard(this);
  auto answer = co_await quote::CapitalFetchHandler::getWarrantStatistics();
  if (!alive || answer.isFailure()) co_return false;
  for (const quote::WarrantStatisticsModel& model : answer.success()) {
    // Unknown or missing groups are skipped.
    if (const std::optional<WarrantStatisticsType> type = model.statisticsType()) _store.statistics[statisticsSlot(*type)] = model;
  }
  Q_EMIT changed();
  co_return true;
}

QCoro::Task<bool> DerivativeViewModel::fetchRankByType(WarrantStatisticsType type, bool reload,
                                                       std::optional<QString> sortField,
                                                       std::optional<ColumnSortType> sortType) {
  const async::Alive alive = async::guard(this);
  const std::size_t tab = isB(type) ? 1 : 0;
  const bool more = !reload && !sortField && !sortType;
  const WarrantRank current = rankOf(type);
  int page = 1;
  if (more) {
    // After the last page, or while another request of the tab is out (the
    // next page is not known yet), there is nothing to add.
    if (!current.hasMore || _inFlight[tab] > 0) co_return true;
    page = current.pageNum + 1;
  } else {
    ++_order[tab];
    Q_EMIT footerReset();
    WarrantRank next = current.copy(current.rows, sortType.value_or(current.sortType),
                                    sortField.value_or(current.sortField), false);
    next.pageNum = 1;
    rankRef(type) = std::move(next);
    Q_EMIT changed();
  }
  const WarrantRank& asked = rankOf(type);
  const ColumnSortType askedType = sortType.value_or(asked.sortType);
  const QString askedField = sortField.value_or(asked.sortField);
  const quint64 order = _order[tab];
  ++_inFlight[tab];
  const QString wireField = askedType == ColumnSortType::NONE ? QString() : askedField.isEmpty() ? kWarrantAmount : askedField;
  auto answer = co_await quote::CapitalFetchHandler::getWarrantRank(page, kPageSize, wireField,
                                                                    askedType == ColumnSortType::DESC ? 1 : 0,
                                                                    isB(type) ? WarrantStatisticsType::B : WarrantStatisticsType::D);
  if (!alive) co_return false;
  --_inFlight[tab];
  // An answer of an order that was replaced meanwhile is no answer.
  if (order != _order[tab] || answer.isFailure()) co_return false;
  const auto& [lastPage, rows] = answer.success();
  WarrantRank& target = rankRef(type);
  std::vector<quote::WarrantRankBean> kept = more ? target.rows : std::vector<quote::WarrantRankBean>();
  for (const quote::WarrantRankBean& row : rows) {
    if (isHongKongUnderlying(row)) kept.push_back(row);
  }
  WarrantRank next = target.copy(std::move(kept), askedType, askedField, !lastPage);
  next.pageNum = page;
  target = std::move(next);
  Q_EMIT changed();
  if (lastPage && isB(type) == isB(_store.selectedType)) Q_EMIT footerNoMore();
  co_return true;
}

QCoro::Task<void> DerivativeViewModel::initState() {
  std::vector<QCoro::Task<bool>> all;
  all.push_back(fetchStatistic());
  all.push_back(fetchRankByType(WarrantStatisticsType::D, true));
  all.push_back(fetchRankByType(WarrantStatisticsType::B, true));
  (void)co_await async::whenAll(std::move(all));
}

QCoro::Task<bool> DerivativeViewModel::onRefresh() {
  std::vector<QCoro::Task<bool>> all;
  all.push_back(fetchStatistic());
  all.push_back(fetchRankByType(_store.selectedType, true));
  const std::vector<bool> results = co_await async::whenAll(std::move(all));
  co_return results[0] && results[1];
}

QCoro::Task<bool> DerivativeViewModel::onLoadMore() { co_return co_await fetchRankByType(_store.selectedType); }

QCoro::Task<void> DerivativeViewModel::onSort(ColumnSortType sortType, QString sortField) {
  // The outcome shows in the rows; a failure keeps them.
  (void)co_await fetchRankByType(_store.selectedType, true, std::move(sortField), sortType);
}

void DerivativeViewModel::onWarrantTypeChange(WarrantStatisticsType type) {
  _store.selectedType = type;
  Q_EMIT changed();
  if (selectedRank().hasMore) {
    Q_EMIT footerReset();
  } else {
    Q_EMIT footerNoMore();
  }
}

}  // namespace qorvi::module::main2::market
