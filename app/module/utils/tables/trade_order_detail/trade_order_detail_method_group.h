// The window method group "tradeOrderDetail": what the order-detail windows
// ask of the main window, where the broker requests run. Keeps nothing
// between calls and never answers with an error: a failed order load answers
// the empty record, a failed deal load "[]".
//
// No trading token leaves the main window: "tradeSession" answers a
// placeholder, and the two loads name their account so the request layer
// signs them with that account's own session (or refuses them unsent); a
// session a window passes is ignored.
#pragma once

#include "app/core/window/w_method_group.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace qorvi::module::tables {

class TradeOrderDetailMethodGroup final : public window::WMethodGroup {
public:
  inline static const QString kGroup = QStringLiteral("tradeOrderDetail");
  // What "tradeSession" answers while the current account holds a session.
  inline static const QString kSessionPlaceholder = QStringLiteral("•");

  static void registerInMainWindow();

  // Names compared exactly; an unknown one answers null.
  QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;

  [[nodiscard]] static QString accountNo();
  [[nodiscard]] static QString tradeSession();
  // The order among today's (Hong Kong date) orders of the account, as JSON;
  // the empty record when it is not there or the load failed.
  [[nodiscard]] static QCoro::Task<Json> fetchOrderData(QString accountNo, QString orderNo);
  // The JSON text of the order's deals.
  [[nodiscard]] static QCoro::Task<QString> fetchOrderDetail(QString accountNo, QString orderNo);
};

// The senders, used in an order-detail window: each sends one method of the
// group to the main window and yields its answer. A call the main window
// cannot answer (gone, timed out) throws window::WindowCallError.
class TradeOrderDetailWindowMethods final {
public:
  TradeOrderDetailWindowMethods() = delete;

  static QCoro::Task<QString> getAccountNo();
  static QCoro::Task<QString> getTradeSession();
  static QCoro::Task<Json> tradeOrder(QString accountNo, QString orderNo, QString tradeSession);
  static QCoro::Task<QString> dealItemList(QString accountNo, QString orderNo, QString tradeSession);
};

}  // namespace qorvi::module::tables
