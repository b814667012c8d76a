// The senders of the "FastTrade" group: each packs one window method and
// sends it to the window given by id. A window that cannot answer throws
// window::WindowCallError.
#pragma once

#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace qorvi::module::function {

class FastTradeWindowMethods final {
public:
  FastTradeWindowMethods() = delete;

  inline static const QString kGroup = QStringLiteral("FastTrade");
  inline static const QString kUpdateModifyOrder = QStringLiteral("updateModifyOrder");
  inline static const QString kUpdateAssetId = QStringLiteral("updateAssetId");

  // {"orderId"}: the modify window loads that order from its own list.
  static QCoro::Task<Json> updateModifyOrder(QString orderId, qint64 windowId);
  // {"assetId"}: the fast-trade window switches to that security.
  static QCoro::Task<Json> updateAssetId(QString symbol, qint64 windowId);
};

}  // namespace qorvi::module::function
