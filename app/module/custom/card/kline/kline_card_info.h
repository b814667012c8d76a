// The K-line card's type: "kline", first in the toolbox, 345 × 378 (at least 345 × 378), on the house security with the default chart settings when new.
#pragma once

#include "ccview/cc_card_info.h"

#include <QStringList>

namespace qorvi::module::custom {

inline const QString kKlineCardType = QStringLiteral("kline");

class KlineCardInfo final : public ccview::CCCardInfo {
public:
  KlineCardInfo();

  // The keys of the type's data a template card may carry.
  [[nodiscard]] static const QStringList& importKeys();
};

// The engine's one description of the type, made on first use.
[[nodiscard]] const KlineCardInfo& klineCardInfo();

}  // namespace qorvi::module::custom
