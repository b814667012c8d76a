// The window method group "trade_manager": a sub-window's trading loads and
// currency switch, carried out by the main window's TradeManager, whose
// results reach the sub-window through the "trade" share before the call is
// answered. Methods (arguments → answer):
//   "initialCurrentTrade" {"force"} → flag
//   "switchMainCurrency" "CNY"|"HKD"|"USD" → null
//   "requestAccountMainAssets" {"force", "currency"?} → flag
//   "requestAccountSecAssets" "CNY"|"HKD"|"USD" → flag
//   "requestAccountAssetInterest", "requestExchangeRate", "requestAccountSessionRule" → null
//   "requestDualCounterRelationship" → flag
//   "requestAccountOrders", "requestTradeHistoryOrderStocks" → status name
//   "requestAccountHistoryOrders" {"filter", "stockCode", "isReload"} → status name
//   "requestHistoryOrderPage" {"filter", "stockCode", "pageNo"} → {"status", "pageNo", "output"}
#pragma once

#include "app/core/window/w_method_group.h"

namespace qorvi::providers {

class TradeManagerGroup final : public window::WMethodGroup {
public:
  inline static const QString kGroup = QStringLiteral("trade_manager");

  // In the main window at start-up.
  static void registerInMainWindow();
  // A sub-window's call; null when the main window could not answer.
  [[nodiscard]] static QCoro::Task<Json> forward(QString name, Json data = nullptr);

  [[nodiscard]] QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;
};

}  // namespace qorvi::providers
