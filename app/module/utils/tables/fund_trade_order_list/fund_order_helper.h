// What the order tables and order details show of an order record: the status
// text, colour and glyph, the side text and colour, the order price. Every
// order table goes through these, so one status looks the same everywhere.
#pragma once

#include "app/module/utils/tables/fund_trade_order_list/order_type.h"

#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace qorvi::providers {
struct TradeOrder;
}

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::module::tables {

// The status description of one status code.
struct OrderStatusInfo {
  char32_t statusIcon = 0;  // IconFont code point
  QString statusText;
  QColor statusColor;
  bool hasFilled = false;
  // The server's remark on the order (`hostMessage`) is shown beside the status.
  bool isShowHotMsg = false;
};

class OrderHelper final {
public:
  // Status codes compare upper-cased; a code the table lacks shows as its own
  // upper-cased text in light grey. Statuses keep their fixed colours in
  // every theme.
  [[nodiscard]] static OrderStatusInfo orderStatus(const std::optional<QString>& status);
  [[nodiscard]] static QString orderStatusText(const std::optional<QString>& status);
  [[nodiscard]] static QColor orderStatusColor(const std::optional<QString>& status);
  [[nodiscard]] static char32_t orderStatusIcon(const std::optional<QString>& status);
  [[nodiscard]] static bool orderStatusHasFilled(const std::optional<QString>& status);
  // The remark when the status shows one and there is one, else "".
  [[nodiscard]] static QString orderhotMsg(const std::optional<QString>& status, const std::optional<QString>& remark);
  // "买入"/"卖出", the grey-market forms when the order type is "G" exactly;
  // "--" for any other side.
  [[nodiscard]] static QString orderSideDesc(const std::optional<QString>& side, const std::optional<QString>& orderType,
                                             const QWidget* context = nullptr);
  // Rise colour for a buy, fall for a sell (swapped by the user's reversal),
  // else the primary text colour.
  [[nodiscard]] static QColor orderSideTitleColor(const std::optional<QString>& side, const theme::AppTheme& theme);
  // "竞价" for AO, "市价" for MO; else the price at the symbol's precision,
  // trailing zeros kept, grouped only when asked; "--" without a price.
  [[nodiscard]] static QString orderPriceString(const providers::TradeOrder& order, const QWidget* context = nullptr,
                                                bool withGroup = false);

private:
  OrderHelper() = default;
};

// The same for fund orders: the fund state's status codes (compared
// upper-cased), which of them can still be cancelled, and the side colour.
class FundOrderHelper final {
public:
  // A code the table lacks shows as its upper-cased self in light grey; a
  // missing code as "".
  [[nodiscard]] static OrderStatusInfo orderStatus(const QString& status, const QWidget* context = nullptr);
  // Pending codes and codes the table lacks (a status the broker added) can
  // be cancelled; the broker refuses what it cannot cancel.
  [[nodiscard]] static bool orderCancelEnable(const QString& status);
  // Subscription ("STR") in the rise colour, redemption ("REDMF") in the fall
  // colour, as a stock buy and sell; else the primary text colour.
  [[nodiscard]] static QColor orderSideTitleColor(const QString& side, const theme::AppTheme& theme);

private:
  FundOrderHelper() = default;
};

}  // namespace qorvi::module::tables
