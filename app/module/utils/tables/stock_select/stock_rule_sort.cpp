#include "app/module/utils/tables/stock_select/stock_rule_sort.h"

#include <algorithm>

namespace qorvi::module {

namespace {

const QString kNoCode = QStringLiteral("--");

template <class T, class Code>
std::vector<T> orderByCode(std::vector<T> items, Code code) {
  // Keys made once per item, then a stable partition and sort.
  std::vector<std::pair<QString, std::size_t>> keyed;
  std::vector<std::size_t> dashed;
  keyed.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const QString c = code(items[i]);
    if (c == kNoCode) {
      dashed.push_back(i);
    } else {
      keyed.emplace_back(StockRuleSort::sortKey(c), i);
    }
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return QStringView(a.first).compare(QStringView(b.first), Qt::CaseSensitive) < 0;
  });
  std::vector<T> out;
  out.reserve(items.size());
  for (const auto& [key, i] : keyed) out.push_back(std::move(items[i]));
  for (std::size_t i : dashed) out.push_back(std::move(items[i]));
  return out;
}

}  // namespace

QString StockRuleSort::sortKey(const QString& code) {
  const qsizetype dot = code.lastIndexOf(u'.');
  return (dot >= 0 ? code.left(dot) : code).toUpper();
}

std::vector<providers::TradePosition> StockRuleSort::orderByNumberThenAlphabet(
    std::vector<providers::TradePosition> positions) {
  return orderByCode(std::move(positions),
                     [](const providers::TradePosition& p) { return p.stockCode.value_or(QString()); });
}

std::vector<providers::FundTradePosition> StockRuleSort::fundOrderByNumberThenAlphabet(
    std::vector<providers::FundTradePosition> holdings) {
  return orderByCode(std::move(holdings), [](const providers::FundTradePosition& h) { return h.isin; });
}

}  // namespace qorvi::module
