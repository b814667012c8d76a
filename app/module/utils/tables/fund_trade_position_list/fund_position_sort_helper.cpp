#include "app/module/utils/tables/fund_trade_position_list/fund_position_sort_helper.h"

#include "app/core/utils/pinyin.h"
#include "app/module/utils/tables/fund_trade_position_list/fund_position_texts.h"

#include <algorithm>
#include <variant>

namespace qorvi::module::tables {

namespace {

using providers::FundTradePosition;
using Attribute = std::variant<std::monostate, QString, double>;

Attribute attributeOf(const FundTradePosition& p, const QString& field) {
  const auto text = [](const QString& t) -> Attribute {
    if (t.isEmpty()) return std::monostate{};
    return t == u"--" ? t : core::pinyinSortKey(t).toLower();
  };
  const auto parsed = [](const QString& t) -> Attribute {
    if (const std::optional<double> v = FundTradePositionExtension::parseString(t)) return *v;
    return std::monostate{};
  };
  if (field == u"symbol") return text(p.isin);
  if (field == u"name") return text(p.produceName);
  if (field == u"mktValue") return parsed(p.mktValue);
  if (field == u"totalQty") return parsed(p.totalQty);
  if (field == u"tradeQty") return parsed(p.tradeQty);
  if (field == u"close") return p.close;
  if (field == u"avgPrice") return p.avgPrice;
  if (field == u"profit") return p.profit;
  if (field == u"profitRatio") return p.profitRatio;
  if (field == u"mktValueRatio") return p.mktValueRatio;
  if (field == u"marginValue") return p.marginValue;
  if (field == u"marginRatio") return p.marginRatio;
  return 0.0;
}

}  // namespace

void FundPositionSortHelper::sort(std::vector<FundTradePosition>& rows, const RankSortInfo& info) {
  if (info.sortType == RankSortType::NONE) return;
  const int sign = info.sortType == RankSortType::DESC ? -1 : 1;
  std::vector<std::pair<Attribute, FundTradePosition>> keyed;
  keyed.reserve(rows.size());
  for (FundTradePosition& p : rows) keyed.emplace_back(attributeOf(p, info.sortField), std::move(p));
  std::stable_sort(keyed.begin(), keyed.end(), [sign](const auto& a, const auto& b) {
    const Attribute& va = a.first;
    const Attribute& vb = b.first;
    // Missing values and "--" last whichever the direction.
    const auto last = [](const Attribute& v) {
      const auto* t = std::get_if<QString>(&v);
      return std::holds_alternative<std::monostate>(v) || (t && *t == u"--");
    };
    if (last(va) || last(vb)) return !last(va) && last(vb);
    if (const auto* ta = std::get_if<QString>(&va)) {
      const auto* tb = std::get_if<QString>(&vb);
      return tb && sign * ta->compare(*tb) < 0;
    }
    const auto* na = std::get_if<double>(&va);
    const auto* nb = std::get_if<double>(&vb);
    return na && nb && sign * (*na < *nb ? -1 : (*na > *nb ? 1 : 0)) < 0;
  });
  rows.clear();
  for (auto& [key, p] : keyed) rows.push_back(std::move(p));
}

}  // namespace qorvi::module::tables
