// The tick card's type: "tick_trade_statistic", eleventh in the toolbox, 372 × 280 (width 372, height from 160), on the house security when new.
#pragma once

#include "ccview/cc_card_info.h"

#include <QStringList>

namespace qorvi::module::custom {

inline const QString kTickTradeStatisticCardType = QStringLiteral("tick_trade_statistic");

class TickTradeStatisticCardInfo final : public ccview::CCCardInfo {
public:
  TickTradeStatisticCardInfo();

  // The keys of the type's data a template card may carry.
  [[nodiscard]] static const QStringList& importKeys();
};

// The engine's one description of the type, made on first use.
[[nodiscard]] const TickTradeStatisticCardInfo& tickTradeStatisticCardInfo();

}  // namespace qorvi::module::custom
