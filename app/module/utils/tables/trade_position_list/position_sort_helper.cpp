#include "app/module/utils/tables/trade_position_list/position_sort_helper.h"

#include <algorithm>

namespace qorvi::module::tables {

namespace {

const QString kSortDash = QStringLiteral("--");

std::optional<double> numberOf(const TradePositionModel& row, const QString& field) {
  const providers::TradePosition& p = row.position();
  if (field == u"mktValue") return row.mktValue();
  if (field == u"totalQty") return row.totalQty();
  if (field == u"close") return row.close();
  if (field == u"avgPrice") return row.avgPrice();
  if (field == u"todayProfit") return row.todayProfit();
  if (field == u"todayProfitRatio") return row.todayProfitRatio();
  if (field == u"profit") return row.profit();
  if (field == u"profitRatio") return row.profitRatio();
  if (field == u"tradeQty") return p.tradeQty;
  if (field == u"mktValueRatio") return p.mktValueRatio;
  if (field == u"marginValue") return p.marginValue;
  if (field == u"marginRatio") return p.marginRatio;
  return 0.0;
}

}  // namespace

PositionSortHelper::Attribute PositionSortHelper::attribute(const TradePositionModel& row, const QString& field) {
  if (field == u"symbol") return &row.symbolSortKey();
  if (field == u"name") {
    if (!row.name()) return std::monostate{};
    return &row.nameSortKey();
  }
  if (const std::optional<double> v = numberOf(row, field)) return *v;
  return std::monostate{};
}

int PositionSortHelper::compare(const TradePositionModel& a, const TradePositionModel& b, const QString& field,
                                Direction direction) {
  if (direction == Direction::none) return 0;
  const Attribute va = attribute(a, field);
  const Attribute vb = attribute(b, field);
  // Missing values last in both directions; two missing ones are equal.
  const bool aNull = std::holds_alternative<std::monostate>(va);
  const bool bNull = std::holds_alternative<std::monostate>(vb);
  if (aNull || bNull) return aNull == bNull ? 0 : (aNull ? 1 : -1);
  const int sign = direction == Direction::descending ? -1 : 1;
  if (const auto* ta = std::get_if<const QString*>(&va)) {
    const QString* tb = std::get<const QString*>(vb);
    // "--" last in both directions (keys of "--" stay "--").
    const bool aDash = **ta == kSortDash;
    const bool bDash = *tb == kSortDash;
    if (aDash || bDash) return aDash == bDash ? 0 : (aDash ? 1 : -1);
    const int c = QStringView(**ta).compare(QStringView(*tb), Qt::CaseSensitive);
    return c == 0 ? 0 : sign * (c < 0 ? -1 : 1);
  }
  const double na = std::get<double>(va);
  const double nb = std::get<double>(vb);
  if (na == nb) return 0;
  return sign * (na < nb ? -1 : 1);
}

void PositionSortHelper::sort(std::vector<TradePositionModel>& rows, const QString& field, Direction direction) {
  if (direction == Direction::none) return;
  std::stable_sort(rows.begin(), rows.end(), [&](const TradePositionModel& a, const TradePositionModel& b) {
    return compare(a, b, field, direction) < 0;
  });
}

}  // namespace qorvi::module::tables
