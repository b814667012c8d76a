// A tap on a Hong Kong list row opens the security's detail page.
#pragma once

#include "app/core/enums/asset_target_type.h"

#include <QVariantMap>

namespace qorvi::module::quotes {

// Does nothing for a row without a text "symbol"; `withTitle` hands the row's
// "name" over as the page's title.
void openListRowDetail(const QVariantMap& row, core::AssetTargetType type, bool withTitle = false);

}  // namespace qorvi::module::quotes
