// The order and position window (kind "trade_order"): the positions and
// orders of the current trading account, or of one security or fund, in a
// window of their own. At most one is open; asking again brings it to the
// front and switches its tab, keeping the security it was opened for.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/core/window/window_manager.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace qorvi::module::tables {

class TradeOrderManagerWindow final {
public:
  TradeOrderManagerWindow() = delete;

  inline static const QString kType = QStringLiteral("trade_order");

  // Any window: the open window to the front on `index`, or a new one.
  static QCoro::Task<void> show(core::PositionOrderIndex index, std::optional<QString> symbolId = std::nullopt);

  // {"type": "trade_order", "index": the index name, "symbolId": text or null}.
  [[nodiscard]] static Json windowArguments(core::PositionOrderIndex index, const std::optional<QString>& symbolId);
  // 1400 × 700 centred, at least 850 × 548, no full screen.
  [[nodiscard]] static window::WindowOptions windowOptions();
};

// What the main window (or any other) sends to the order window.
class TradeOrderSubWindowMethods final {
public:
  TradeOrderSubWindowMethods() = delete;

  inline static const QString kGroup = QStringLiteral("trade_order_sub");
  inline static const QString kSelectIndex = QStringLiteral("selectIndex");

  // Switches the window `windowId` to the tab of `indexName`; its answer.
  static QCoro::Task<Json> getSelectIndex(QString indexName, qint64 windowId);
};

}  // namespace qorvi::module::tables
