#include "app/module/utils/tables/fund_trade_order_list/fund_order_helper.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_models/trade_items.h"
#include "app_theme/app_theme.h"
#include "app_theme/order_status_style.h"

#include <array>

namespace qorvi::module::tables {
namespace {

using l10n::Msg;

constexpr QRgb kOrange = theme::OrderStatusStyle::working;
constexpr QRgb kRed = theme::OrderStatusStyle::refused;
constexpr QRgb kGrey = theme::OrderStatusStyle::cancelled;
constexpr QRgb kGreen = theme::OrderStatusStyle::filled;
constexpr QRgb kUnknownColor = theme::OrderStatusStyle::unknown;
constexpr char32_t kWorking = 0xE674;
constexpr char32_t kRefused = 0xE6B4;
constexpr char32_t kCancelled = 0xE6B0;
constexpr char32_t kFilled = 0xE6B3;

struct StatusRow {
  QLatin1StringView code;
  Msg text;
  QRgb color;
  char32_t icon;
  bool hasFilled;
  bool isShowHotMsg;
};

// First match wins; the order is the lookup order.
constexpr std::array<StatusRow, 13> kStatusRows{{
    {QLatin1StringView("IN_PROCESSING"), Msg::tradeTab_in_processing, kOrange, kWorking, false, false},
    {QLatin1StringView("UNDER_LISTING"), Msg::tradeTab_in_the_quotation, kOrange, kWorking, false, false},
    {QLatin1StringView("REJECT"), Msg::tradeTab_approval_refused, kRed, kRefused, false, true},
    {QLatin1StringView("ORDER_CANCELED"), Msg::tradeTab_order_canceled, kGrey, kCancelled, false, false},
    {QLatin1StringView("FILLED"), Msg::tradeTab_all_deal, kGreen, kFilled, true, false},
    {QLatin1StringView("PARTIALLY_FILLED"), Msg::tradeTab_part_deal, kGreen, kFilled, true, true},
    {QLatin1StringView("PARTIALLY_REJECT"), Msg::tradeTab_partially_reject, kGreen, kFilled, true, true},
    {QLatin1StringView("PARTIALLY_CANCEL"), Msg::tradeTab_partially_cancel, kGreen, kFilled, true, true},
    {QLatin1StringView("APPROVAL_REQUIRED"), Msg::tradeTab_approval_pending, kOrange, kWorking, false, true},
    {QLatin1StringView("APPROVING"), Msg::tradeTab_approval_ing, kOrange, kWorking, false, true},
    {QLatin1StringView("CANCEL"), Msg::tradeTab_cancel, kGrey, kCancelled, false, true},
    {QLatin1StringView("REJECT_NEW"), Msg::tradeTab_approval_modify_refused, kRed, kRefused, false, true},
    {QLatin1StringView("PARTIALLY_FILLED_CANCEL"), Msg::tradeTab_partially_filled_cancel, kGreen, kFilled, true,
     true},
}};

// `status` upper-cased equals the ASCII `code`, compared in place so that a
// lookup allocates nothing.
bool equalsUpper(QStringView status, QLatin1StringView code) {
  if (status.size() != code.size()) return false;
  for (qsizetype i = 0; i < status.size(); ++i) {
    if (status[i].toUpper() != QChar(code[i])) return false;
  }
  return true;
}

const StatusRow* findRow(QStringView status) {
  for (const StatusRow& row : kStatusRows) {
    if (equalsUpper(status, row.code)) return &row;
  }
  return nullptr;
}

QString upper(const std::optional<QString>& text) { return text ? text->toUpper() : QString(); }

}  // namespace

OrderStatusInfo OrderHelper::orderStatus(const std::optional<QString>& status) {
  const QStringView code = status ? QStringView(*status) : QStringView();
  if (const StatusRow* row = findRow(code)) {
    return {row->icon, l10n::L10n::text(row->text), QColor::fromRgba(row->color), row->hasFilled, row->isShowHotMsg};
  }
  return {kRefused, upper(status), QColor::fromRgba(kUnknownColor), false, true};
}

QString OrderHelper::orderStatusText(const std::optional<QString>& status) { return orderStatus(status).statusText; }

QColor OrderHelper::orderStatusColor(const std::optional<QString>& status) {
  const StatusRow* row = findRow(status ? QStringView(*status) : QStringView());
  return QColor::fromRgba(row ? row->color : kUnknownColor);
}

char32_t OrderHelper::orderStatusIcon(const std::optional<QString>& status) {
  const StatusRow* row = findRow(status ? QStringView(*status) : QStringView());
  return row ? row->icon : kRefused;
}

bool OrderHelper::orderStatusHasFilled(const std::optional<QString>& status) {
  const StatusRow* row = findRow(status ? QStringView(*status) : QStringView());
  return row && row->hasFilled;
}

QString OrderHelper::orderhotMsg(const std::optional<QString>& status, const std::optional<QString>& remark) {
  const StatusRow* row = findRow(status ? QStringView(*status) : QStringView());
  const bool shows = row ? row->isShowHotMsg : true;
  return shows && remark ? *remark : QString();
}

QString OrderHelper::orderSideDesc(const std::optional<QString>& side, const std::optional<QString>& orderType,
                                   const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  const QString s = upper(side);
  const bool grey = orderType == u"G";
  if (s == u"BUY") return grey ? texts.tradePage_buttonBuyTM() : texts.tradePage_buttonBuy();
  if (s == u"SELL") return grey ? texts.tradePage_buttonSellTM() : texts.tradePage_buttonSell();
  return QStringLiteral("--");
}

QColor OrderHelper::orderSideTitleColor(const std::optional<QString>& side, const theme::AppTheme& theme) {
  const theme::CustomColor& c = theme.color();
  const QString s = upper(side);
  if (s == u"BUY") return c.reverse ? c.fall : c.raise;
  if (s == u"SELL") return c.reverse ? c.raise : c.fall;
  return c.primaryText;
}

QString OrderHelper::orderPriceString(const providers::TradeOrder& order, const QWidget* context, bool withGroup) {
  const std::optional<OrderType> type = OrderTypeExtension::fromValueOrNull(order.orderType);
  if (type == OrderType::AO) return l10n::L10n::of(context).tradeTab_order_price_ao();
  if (type == OrderType::MO) return l10n::L10n::of(context).trade_order_market_value_order_price();
  core::DecimalFormatter::Options options;
  options.floatDigits = quotes::getPriceFloatByCode(order.stockCode);
  options.withGroup = withGroup;
  return core::DecimalFormatter(options).format(order.orderPrice);
}

namespace {

constexpr QRgb kFundOrange = theme::OrderStatusStyle::working;
constexpr char32_t kFundAccepted = 0xE6B3;

struct FundStatusRow {
  QLatin1StringView code;
  Msg text;
  QRgb color;
  char32_t icon;
  bool cancellable;
};

constexpr std::array<FundStatusRow, 14> kFundStatusRows{{
    {QLatin1StringView("REJECT"), Msg::tradeTab_reject, kRed, kRefused, false},
    {QLatin1StringView("ACCEPTFAIL"), Msg::tradeTab_reject, kRed, kRefused, false},
    {QLatin1StringView("CONFIRMFAIL"), Msg::tradeTab_reject, kRed, kRefused, false},
    {QLatin1StringView("CANCEL"), Msg::tradeTab_fund_cancel, kGrey, kCancelled, false},
    {QLatin1StringView("ACCEPTING"), Msg::tradePage_to_accepting, kFundOrange, kWorking, true},
    {QLatin1StringView("CONFIRMED"), Msg::tradePage_to_accepted, kFundOrange, kFundAccepted, false},
    {QLatin1StringView("ACCEPTED"), Msg::tradePage_to_accepted, kFundOrange, kFundAccepted, true},
    {QLatin1StringView("EXPORTED"), Msg::tradePage_to_accepted, kFundOrange, kFundAccepted, false},
    {QLatin1StringView("PENDINGCONFIRM"), Msg::tradePage_to_accepted, kFundOrange, kFundAccepted, false},
    {QLatin1StringView("CANCELLING"), Msg::tradePage_cancelling, kFundOrange, kWorking, false},
    {QLatin1StringView("CONFIRMSUCCESS"), Msg::fund_order_status_settling, kFundOrange, kWorking, false},
    {QLatin1StringView("SETTLING"), Msg::fund_order_status_settling, kFundOrange, kWorking, false},
    {QLatin1StringView("SETTLEFAIL"), Msg::fund_order_status_settling, kFundOrange, kWorking, false},
    {QLatin1StringView("SETTLESUCCESS"), Msg::fund_order_status_settle_success, kGreen, kWorking, false},
}};

const FundStatusRow* findFundRow(QStringView status) {
  for (const FundStatusRow& row : kFundStatusRows) {
    if (equalsUpper(status, row.code)) return &row;
  }
  return nullptr;
}

}  // namespace

OrderStatusInfo FundOrderHelper::orderStatus(const QString& status, const QWidget*) {
  if (const FundStatusRow* row = findFundRow(status)) {
    return {row->icon, l10n::L10n::text(row->text), QColor::fromRgba(row->color), false, true};
  }
  return {kRefused, status.toUpper(), QColor::fromRgba(kUnknownColor), false, true};
}

bool FundOrderHelper::orderCancelEnable(const QString& status) {
  const FundStatusRow* row = findFundRow(status);
  return !row || row->cancellable;
}

QColor FundOrderHelper::orderSideTitleColor(const QString& side, const theme::AppTheme& theme) {
  return OrderHelper::orderSideTitleColor(side.toUpper() == u"STR"     ? QStringLiteral("BUY")
                                          : side.toUpper() == u"REDMF" ? QStringLiteral("SELL")
                                                                       : QString(),
                                          theme);
}

}  // namespace qorvi::module::tables
