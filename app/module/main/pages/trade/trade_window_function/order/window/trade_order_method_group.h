// The order window's method groups. "trade_order_sub" is answered in the
// order window: "selectIndex" switches its tab. "trade_order" is answered in
// the main window for windows of this kind; like the order-detail group it
// lets no trading token out ("tradeSession" answers a placeholder).
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/core/window/w_method_group.h"
#include "streams/broadcast_stream.h"

#include <QCoro/QCoroTask>

namespace qorvi::module::main {

class TradeOrderSubMethodGroup final : public window::WMethodGroup {
public:
  // "selectIndex" with an index name: its value (position for a name the
  // window does not know) goes to the stream; answers null, as every other
  // name does.
  QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;

  [[nodiscard]] streams::BroadcastStream<core::PositionOrderIndex>& stream() { return _stream; }

private:
  streams::BroadcastStream<core::PositionOrderIndex> _stream;
};

class TradeOrderMethodGroup final : public window::WMethodGroup {
public:
  inline static const QString kGroup = QStringLiteral("trade_order");

  static void registerInMainWindow();

  // "accountNo", "tradeSession", "get_current_stock_symbol", "quoteModel"
  // {"symbol"}, "isAccountLogin", "updateSelectedStock" {"stockCode"} (null),
  // "historyOrders" (JSON text of the stored list); null for anything else.
  QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;

  // The JSON text of the current account's history orders, in stored order.
  [[nodiscard]] static QString historyOrdersText();
};

}  // namespace qorvi::module::main
