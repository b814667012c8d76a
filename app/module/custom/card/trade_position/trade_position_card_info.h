// The position card's type: "trade_position_card", fourth in the toolbox, 852 × 240 (width from 372, height from 160), no tab chosen when new.
#pragma once

#include "ccview/cc_card_info.h"

#include <QStringList>

namespace qorvi::module::custom {

inline const QString kTradePositionCardType = QStringLiteral("trade_position_card");

class TradePositionCardInfo final : public ccview::CCCardInfo {
public:
  TradePositionCardInfo();

  // The keys of the type's data a template card may carry.
  [[nodiscard]] static const QStringList& importKeys();
};

// The engine's one description of the type, made on first use.
[[nodiscard]] const TradePositionCardInfo& tradePositionCardInfo();

}  // namespace qorvi::module::custom
