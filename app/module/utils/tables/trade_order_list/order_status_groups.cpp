#include "app/module/utils/tables/trade_order_list/order_status_groups.h"

#include <array>
#include <string_view>

namespace qorvi::module::tables {

namespace {

struct GroupRow {
  std::u16string_view code;
  OrderStatusGroup group;
};

using G = OrderStatusGroup;

constexpr std::array<GroupRow, 17> kGroups{{
    // The broker's status codes.
    {u"IN PROCESSING", G::preSubmit},
    {u"APPROVAL REQUIRED", G::preSubmit},
    {u"APPROVING", G::preSubmit},
    {u"UNDER LISTING", G::preFinish},
    {u"PARTIALLY FILLED", G::preFinish},
    {u"FILLED", G::finished},
    {u"PARTIALLY REJECT", G::finished},
    {u"PARTIALLY CANCEL", G::finished},
    {u"PARTIALLY FILLED CANCEL", G::finished},
    {u"REJECT", G::canceled},
    {u"REJECT NEW", G::canceled},
    {u"CANCEL", G::canceled},
    {u"ORDER CANCELED", G::canceled},
    // The words of the older filter screens.
    {u"WAITING", G::preSubmit},
    {u"IN MARKET", G::preFinish},
    {u"APPROVAL REJECTED", G::canceled},
    {u"MARKET CLOSE CANCEL", G::canceled},
}};

// The table's form of one character of a status.
char16_t folded(QChar c) {
  const char16_t u = c.unicode();
  if (u == u'_') return u' ';
  if (u >= u'a' && u <= u'z') return static_cast<char16_t>(u - (u'a' - u'A'));
  if (u < 0x80) return u;
  return c.toUpper().unicode();
}

bool same(QStringView status, std::u16string_view code) {
  if (static_cast<std::size_t>(status.size()) != code.size()) return false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (folded(status[static_cast<qsizetype>(i)]) != code[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<OrderStatusGroup> orderStatusGroup(QStringView status) {
  for (const GroupRow& row : kGroups) {
    if (same(status, row.code)) return row.group;
  }
  return std::nullopt;
}

}  // namespace qorvi::module::tables
