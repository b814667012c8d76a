// Opening the four trading windows of one security: fast trade ("fast_trade"),
// grey-market trade ("trade_grey"), and the modification of an order
// ("trade_modify") or of a grey-market order ("trade_gery_modify", spelled so
// on both sides). Each names only its kind and frame, so the screens that open
// them need not include their pages. At most one window of a kind is open:
// asking again brings it to the front and hands it the new security or order.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/providers/trade_models/trade_items.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>
#include <optional>

namespace qorvi::window {
struct WindowOptions;
}

namespace qorvi::module::function {

// What the four kinds share: their start arguments and frame.
class FastTradeWindowFrame final {
public:
  FastTradeWindowFrame() = delete;

  static constexpr QSize kSize{1350, 668};
  // 1.2 times the minimum: 1620 × 801.6, rounded up to whole pixels.
  static constexpr QSize kMaximumSize{1620, 802};

  // {"type", "symbolId", "tradePageMode": the bare mode name, "order" when given}.
  [[nodiscard]] static Json windowArguments(const QString& type, const QString& symbolId, core::TradePageMode mode,
                                            const std::optional<providers::TradeOrder>& order = std::nullopt);
  // 1350 × 668 centred, at least that, 1350 : 668; a new-order window also
  // stays out of full screen and below 1620 × 802.
  [[nodiscard]] static window::WindowOptions windowOptions(const QString& nativeTitle, bool newOrder);
};

class FastTradeManagerWindow final {
public:
  FastTradeManagerWindow() = delete;
  inline static const QString kType = QStringLiteral("fast_trade");

  // An open window switches to `symbol` (not empty) before it comes to the front.
  static QCoro::Task<void> show(QString symbol);
};

class TradeGreyManagerWindow final {
public:
  TradeGreyManagerWindow() = delete;
  inline static const QString kType = QStringLiteral("trade_grey");

  // An open window comes to the front, then switches to `symbol` unless it is empty.
  static QCoro::Task<void> show(QString symbol);
};

class TradeModifyManagerWindow final {
public:
  TradeModifyManagerWindow() = delete;
  inline static const QString kType = QStringLiteral("trade_modify");

  // An open window loads the order (by its id) before it comes to the front.
  static QCoro::Task<void> show(QString symbol, providers::TradeOrder order);
};

class TradeGreyModifyManagerWindow final {
public:
  TradeGreyModifyManagerWindow() = delete;
  inline static const QString kType = QStringLiteral("trade_gery_modify");

  static QCoro::Task<void> show(QString symbol, providers::TradeOrder order);
};

}  // namespace qorvi::module::function
