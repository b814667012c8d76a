// The horizontal order-book card's type: "self_handicap_card_horizontal", eighth in the toolbox, 372 × 394 (width 372, height 180–394), on the house security at the depth of the user's rights when new; its template cards import as the vertical card's do.
#pragma once

#include "ccview/cc_card_info.h"

#include <QStringList>

namespace qorvi::module::custom {

inline const QString kHandicapHorizontalCardType = QStringLiteral("self_handicap_card_horizontal");

class HandicapHorizontalCardInfo final : public ccview::CCCardInfo {
public:
  HandicapHorizontalCardInfo();

  // The keys of the type's data a template card may carry.
  [[nodiscard]] static const QStringList& importKeys();
};

// The engine's one description of the type, made on first use.
[[nodiscard]] const HandicapHorizontalCardInfo& handicapHorizontalCardInfo();

}  // namespace qorvi::module::custom
