// The finance card's type: "finance_data_card", twelfth in the toolbox, 372 × 506 (width 372, height from 160), on the house security when new.
#pragma once

#include "ccview/cc_card_info.h"

#include <QStringList>

namespace qorvi::module::custom {

inline const QString kFinanceDataCardType = QStringLiteral("finance_data_card");

class FinanceCardInfo final : public ccview::CCCardInfo {
public:
  FinanceCardInfo();

  // The keys of the type's data a template card may carry.
  [[nodiscard]] static const QStringList& importKeys();
};

// The engine's one description of the type, made on first use.
[[nodiscard]] const FinanceCardInfo& financeDataCardInfo();

}  // namespace qorvi::module::custom
