#include "app/module/main/pages/quote/components/live_sort.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qorvi::module::main {

namespace {

std::optional<double> finiteValue(std::optional<double> v) {
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

}  // namespace

std::optional<double> liveSortValue(const quote::QuoteModel& quote, const QString& field) {
  const std::shared_ptr<quote::SnapshotModel> s = quote.curSnapshot();
  if (!s) return std::nullopt;
  if (field == u"changeRate") return finiteValue(s->changeRate);
  if (field == u"change") return finiteValue(s->change);
  if (field == u"last" || field == u"price") return finiteValue(s->last);
  if (field == u"volume") return s->volume ? std::optional<double>(double(*s->volume)) : std::nullopt;
  if (field == u"amount" || field == u"turnover") return finiteValue(s->amount);
  if (field == u"turnoverRate") return finiteValue(s->turnoverRate);
  if (field == u"amplitude") return finiteValue(s->amplitude);
  if (field == u"totalMarketValue") return finiteValue(s->totalMarketValue);
  if (field == u"volumeRate") return finiteValue(s->volumeRate);
  if (field == u"bidAskRate") return finiteValue(s->bidAskRate);
  return std::nullopt;
}

std::optional<std::vector<std::size_t>> liveOrder(const std::vector<std::optional<double>>& values,
                                                  const tables::RankSortInfo& sort) {
  if (sort.sortType == tables::RankSortType::NONE || sort.sortField.isEmpty()) return std::nullopt;
  if (std::any_of(values.begin(), values.end(), [](const std::optional<double>& v) { return !v; })) {
    return std::nullopt;
  }
  const bool descending = sort.sortType == tables::RankSortType::DESC;
  const auto before = [&](std::size_t a, std::size_t b) {
    return descending ? *values[a] > *values[b] : *values[a] < *values[b];
  };
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), std::size_t(0));
  std::stable_sort(order.begin(), order.end(), before);
  if (std::is_sorted(order.begin(), order.end())) return std::nullopt;
  return order;
}

}  // namespace qorvi::module::main
