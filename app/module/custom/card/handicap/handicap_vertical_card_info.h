// The vertical order-book card's type: "self_handicap_card_vertical", ninth in the toolbox, 270 × 388 (width 270–372, height 180–618), on the house security at the depth of the user's rights when new.
#pragma once

#include "ccview/cc_card_info.h"

#include <QStringList>

namespace qorvi::module::custom {

inline const QString kHandicapVerticalCardType = QStringLiteral("self_handicap_card_vertical");

class HandicapVerticalCardInfo final : public ccview::CCCardInfo {
public:
  HandicapVerticalCardInfo();

  // The keys of the type's data a template card may carry.
  [[nodiscard]] static const QStringList& importKeys();
};

// The engine's one description of the type, made on first use.
[[nodiscard]] const HandicapVerticalCardInfo& handicapVerticalCardInfo();

}  // namespace qorvi::module::custom
