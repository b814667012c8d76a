#include "app/module/utils/tables/fund_trade_order_list/order_type.h"

#include "app/providers/l10n/l10n.h"

#include <array>
#include <utility>

namespace qorvi::module::tables::OrderTypeExtension {
namespace {

// The comparison order of the codes; it is not the declaration order.
constexpr std::array<std::pair<const char16_t*, OrderType>, 7> kCodes{{
    {u"O", OrderType::AO},
    {u"A", OrderType::AL},
    {u"L", OrderType::LO},
    {u"S", OrderType::SLO},
    {u"G", OrderType::G},
    {u"E", OrderType::ELO},
    {u"MO", OrderType::MO},
}};

}  // namespace

std::optional<OrderType> fromValueOrNull(const QString& code) {
  for (const auto& [text, type] : kCodes) {
    if (code == QStringView(text)) return type;
  }
  return std::nullopt;
}

std::optional<OrderType> fromValueOrNull(const std::optional<QString>& code) {
  return code ? fromValueOrNull(*code) : std::nullopt;
}

OrderType fromValue(const QString& code) { return fromValueOrNull(code).value_or(OrderType::ELO); }

QString value(OrderType type) {
  for (const auto& [text, t] : kCodes) {
    if (t == type) return QString::fromUtf16(text);
  }
  return QStringLiteral("E");
}

QString getDescription(OrderType type, const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  switch (type) {
    case OrderType::ELO:
      return texts.tradeTab_order_type5();
    case OrderType::LO:
      return texts.tradeTab_order_type3();
    case OrderType::AO:
      return texts.tradeTab_order_type1();
    case OrderType::AL:
      return texts.tradeTab_order_type2();
    case OrderType::SLO:
      return texts.tradeTab_order_type4();
    case OrderType::G:
      return texts.tradeTab_order_type6();
    case OrderType::MO:
      return texts.tradeTab_order_type7();
  }
  return texts.tradeTab_order_type5();
}

}  // namespace qorvi::module::tables::OrderTypeExtension
