// The trade panel card's type: "trade_panel_card", third in the toolbox, 356 × 632 (width 356–400, height from 632), trading the house security in HKD when new.
#pragma once

#include "ccview/cc_card_info.h"

#include <QStringList>

namespace qorvi::module::custom {

inline const QString kTradePanelCardType = QStringLiteral("trade_panel_card");

class TradePanelCardInfo final : public ccview::CCCardInfo {
public:
  TradePanelCardInfo();

  // The keys of the type's data a template card may carry.
  [[nodiscard]] static const QStringList& importKeys();
};

// The engine's one description of the type, made on first use.
[[nodiscard]] const TradePanelCardInfo& tradePanelCardInfo();

}  // namespace qorvi::module::custom
