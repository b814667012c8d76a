// The asset detail card's type: "custom_asset_detail", fifth in the toolbox, 372 × 368 (width 300–372, height from 160), in HKD and unmasked when new.
#pragma once

#include "ccview/cc_card_info.h"

#include <QStringList>

namespace qorvi::module::custom {

inline const QString kCustomAssetDetailCardType = QStringLiteral("custom_asset_detail");

class CustomAssetDetailCardInfo final : public ccview::CCCardInfo {
public:
  CustomAssetDetailCardInfo();

  // The keys of the type's data a template card may carry.
  [[nodiscard]] static const QStringList& importKeys();
};

// The engine's one description of the type, made on first use.
[[nodiscard]] const CustomAssetDetailCardInfo& customAssetDetailCardInfo();

}  // namespace qorvi::module::custom
