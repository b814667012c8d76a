// The exchange order types the trade screens offer, with their wire codes (the
// `orderType` field of an order record). "G" marks a grey-market order.
#pragma once

#include "utils/enum_support.h"

#include <QString>
#include <optional>

class QWidget;

namespace qorvi::module::tables {

// Declared in the index order the order-type choice relies on.
QORVI_ENUM(OrderType, ELO, LO, AO, AL, SLO, G, MO);

namespace OrderTypeExtension {

// Exact, case-sensitive; anything else (the empty text, lower-case codes) is ELO.
[[nodiscard]] OrderType fromValue(const QString& code);
// The same comparisons; anything else is none.
[[nodiscard]] std::optional<OrderType> fromValueOrNull(const QString& code);
[[nodiscard]] std::optional<OrderType> fromValueOrNull(const std::optional<QString>& code);
// The wire code: "E", "L", "O", "A", "S", "G", "MO".
[[nodiscard]] QString value(OrderType type);
// The localised name, e.g. "增强限价单(ELO)".
[[nodiscard]] QString getDescription(OrderType type, const QWidget* context = nullptr);

}  // namespace OrderTypeExtension

}  // namespace qorvi::module::tables
