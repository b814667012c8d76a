// The today-order card's type: "trade_order_today_card", sixth in the toolbox, 852 × 240 (width from 372, height from 160), unfiltered when new; its template cards import as the history-order card's do.
#pragma once

#include "ccview/cc_card_info.h"

#include <QStringList>

namespace qorvi::module::custom {

inline const QString kTodayOrderCardType = QStringLiteral("trade_order_today_card");

class TodayOrderCardInfo final : public ccview::CCCardInfo {
public:
  TodayOrderCardInfo();

  // The keys of the type's data a template card may carry.
  [[nodiscard]] static const QStringList& importKeys();
};

// The engine's one description of the type, made on first use.
[[nodiscard]] const TodayOrderCardInfo& todayOrderCardInfo();

}  // namespace qorvi::module::custom
