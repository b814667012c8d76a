// The self-select card's type: "self_select_card", second in the toolbox, 320 × 640 (width 320–372, height from 160), nothing chosen when new.
#pragma once

#include "ccview/cc_card_info.h"

#include <QStringList>

namespace qorvi::module::custom {

inline const QString kSelfSelectCardType = QStringLiteral("self_select_card");

class SelfSelectCardInfo final : public ccview::CCCardInfo {
public:
  SelfSelectCardInfo();

  // The keys of the type's data a template card may carry.
  [[nodiscard]] static const QStringList& importKeys();
};

// The engine's one description of the type, made on first use.
[[nodiscard]] const SelfSelectCardInfo& selfSelectCardInfo();

}  // namespace qorvi::module::custom
