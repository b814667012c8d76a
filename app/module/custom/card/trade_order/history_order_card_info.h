// The history-order card's type: "trade_order_history_card", seventh in the toolbox, 852 × 240 (width from 372, height from 160), unfiltered when new.
#pragma once

#include "ccview/cc_card_info.h"

#include <QStringList>

namespace qorvi::module::custom {

inline const QString kHistoryOrderCardType = QStringLiteral("trade_order_history_card");

class HistoryOrderCardInfo final : public ccview::CCCardInfo {
public:
  HistoryOrderCardInfo();

  // The keys of the type's data a template card may carry.
  [[nodiscard]] static const QStringList& importKeys();
};

// The engine's one description of the type, made on first use.
[[nodiscard]] const HistoryOrderCardInfo& historyOrderCardInfo();

}  // namespace qorvi::module::custom
