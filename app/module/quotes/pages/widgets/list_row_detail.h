// A tap on a Hong Kong list row opens the security's detail page.
#pragma once

#include "app/core/enums/asset_target_type.h"

#include <QVariantMap>

namespace qorvi::module::quotes {

// Does nothing for a row without a text "symbol".
void openListRowDetail(const QVariantMap& row, core::AssetTargetType type);

}  // namespace qorvi::module::quotes
