#include "app/module/utils/tables/fund_trade_order_list/fund_order_enums.h"

#include "app/providers/l10n/l10n.h"

namespace qorvi::module::tables {

QString FundOrderSideExtend::getValue(FundOrderSide side, const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  switch (side) {
    case FundOrderSide::all:
      return t.table_header_fund_direction_all();
    case FundOrderSide::purchase:
      return t.tradeTab_purchase();
    case FundOrderSide::redemption:
      return t.tradeTab_redemption();
  }
  return {};
}

QStringList FundOrderSideExtend::getRequestValue(FundOrderSide side) {
  switch (side) {
    case FundOrderSide::all:
      break;
    case FundOrderSide::purchase:
      return {QStringLiteral("STR")};
    case FundOrderSide::redemption:
      return {QStringLiteral("REDMF")};
  }
  return {QStringLiteral("STR"), QStringLiteral("REDMF")};
}

QString FundOrderFilterStatusExtend::getValue(FundOrderFilterStatus status, const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  switch (status) {
    case FundOrderFilterStatus::all:
      return t.table_header_status_all();
    case FundOrderFilterStatus::accepting:
      return t.tradePage_to_accepting();
    case FundOrderFilterStatus::accepted:
      return t.tradePage_to_accepted();
    case FundOrderFilterStatus::settling:
      return t.fund_order_status_settling();
    case FundOrderFilterStatus::settleSuccess:
      return t.fund_order_status_settle_success();
    case FundOrderFilterStatus::cancelling:
      return t.tradePage_cancelling();
    case FundOrderFilterStatus::cancel:
      return t.tradeTab_fund_cancel();
    case FundOrderFilterStatus::reject:
      return t.tradeTab_reject();
  }
  return {};
}

std::optional<QStringList> FundOrderFilterStatusExtend::getRequestValue(FundOrderFilterStatus status) {
  switch (status) {
    case FundOrderFilterStatus::all:
      break;
    case FundOrderFilterStatus::accepting:
      return QStringList{QStringLiteral("Accepting")};
    case FundOrderFilterStatus::accepted:
      return QStringList{QStringLiteral("Accepted"), QStringLiteral("Confirmed"), QStringLiteral("Exported"),
                         QStringLiteral("PendingConfirm")};
    case FundOrderFilterStatus::settling:
      return QStringList{QStringLiteral("ConfirmSuccess"), QStringLiteral("Settling"), QStringLiteral("SettleFail")};
    case FundOrderFilterStatus::settleSuccess:
      return QStringList{QStringLiteral("SettleSuccess")};
    case FundOrderFilterStatus::cancelling:
      return QStringList{QStringLiteral("Cancelling")};
    case FundOrderFilterStatus::cancel:
      return QStringList{QStringLiteral("Cancel")};
    case FundOrderFilterStatus::reject:
      return QStringList{QStringLiteral("Reject"), QStringLiteral("AcceptFail"), QStringLiteral("ConfirmFail")};
  }
  return std::nullopt;
}

}  // namespace qorvi::module::tables
