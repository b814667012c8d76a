#include "app/module/utils/trade/order_list/order_filter_rules.h"

#include "app/providers/trade_models/trade_items.h"

#include <array>

namespace qorvi::module::trade::order_list {
namespace {

constexpr std::array<std::u16string_view, 3> kPreSubmit{u"WAITING", u"APPROVAL REQUIRED", u"APPROVING"};
constexpr std::array<std::u16string_view, 2> kPreFinish{u"IN MARKET", u"PARTIALLY FILLED"};
constexpr std::array<std::u16string_view, 1> kFinished{u"FILLED"};
constexpr std::array<std::u16string_view, 5> kCanceled{u"REJECT", u"REJECT NEW", u"APPROVAL REJECTED", u"CANCEL",
                                                       u"MARKET CLOSE CANCEL"};

// The table's form of one character of a record's status.
char16_t folded(QChar c) {
  const char16_t u = c.unicode();
  if (u == u'_') return u' ';
  if (u >= u'a' && u <= u'z') return static_cast<char16_t>(u - (u'a' - u'A'));
  if (u < 0x80) return u;
  return c.toUpper().unicode();
}

bool sameStatus(QStringView status, std::u16string_view entry) {
  if (static_cast<std::size_t>(status.size()) != entry.size()) return false;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    if (folded(status[static_cast<qsizetype>(i)]) != entry[i]) return false;
  }
  return true;
}

template <std::size_t N>
bool inGroup(QStringView status, const std::array<std::u16string_view, N>& entries) {
  for (const std::u16string_view entry : entries) {
    if (sameStatus(status, entry)) return true;
  }
  return false;
}

}  // namespace

StatusGroup statusGroupOf(QStringView filterValue) {
  if (filterValue == OrderFilterStatus::kPreSubmit) return StatusGroup::preSubmit;
  if (filterValue == OrderFilterStatus::kPreFinish) return StatusGroup::preFinish;
  if (filterValue == OrderFilterStatus::kFinished) return StatusGroup::finished;
  if (filterValue == OrderFilterStatus::kCanceled) return StatusGroup::canceled;
  return StatusGroup::all;
}

bool isMatchOrderStatus(StatusGroup group, std::optional<QStringView> status) {
  if (group == StatusGroup::all) return true;
  if (!status) return false;
  switch (group) {
    case StatusGroup::preSubmit:
      return inGroup(*status, kPreSubmit);
    case StatusGroup::preFinish:
      return inGroup(*status, kPreFinish);
    case StatusGroup::finished:
      return inGroup(*status, kFinished);
    case StatusGroup::canceled:
      return inGroup(*status, kCanceled);
    case StatusGroup::all:
      break;
  }
  return true;
}

bool isMatchOrderStatus(QStringView filterValue, const std::optional<QString>& status) {
  return isMatchOrderStatus(statusGroupOf(filterValue),
                            status ? std::optional<QStringView>(*status) : std::optional<QStringView>());
}

namespace {

// The order's security: its full symbol, else the code it carries.
QStringView symbolView(const providers::TradeOrder& order) {
  if (order.assetCode && !order.assetCode->isEmpty()) return *order.assetCode;
  return order.stockCode ? QStringView(*order.stockCode) : QStringView();
}

bool passesWith(const OrderFilters& f, StatusGroup group, const providers::TradeOrder& order) {
  if (f.direction != OrderDirection::kAll &&
      (!order.orderSide || order.orderSide->compare(f.direction, Qt::CaseInsensitive) != 0)) {
    return false;
  }
  const std::optional<QStringView> status =
      order.clientOrderStatus ? std::optional<QStringView>(*order.clientOrderStatus) : std::nullopt;
  if (!isMatchOrderStatus(group, status)) return false;
  return !f.stockItem || symbolView(order) == f.stockItem->code;
}

}  // namespace

bool OrderFilters::passes(const providers::TradeOrder& order) const {
  return passesWith(*this, statusGroupOf(status), order);
}

std::vector<providers::TradeOrder> OrderFilters::filterList(const std::vector<providers::TradeOrder>& orders) const {
  const StatusGroup group = statusGroupOf(status);
  std::vector<providers::TradeOrder> out;
  out.reserve(orders.size());
  for (const providers::TradeOrder& order : orders) {
    if (passesWith(*this, group, order)) out.push_back(order);
  }
  return out;
}

}  // namespace qorvi::module::trade::order_list
