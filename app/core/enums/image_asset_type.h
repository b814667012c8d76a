// Where the image loader finds an image: a bundled asset, a local file or the
// network.
#pragma once

#include "utils/enum_support.h"

namespace qorvi::core {

QORVI_ENUM(AssetType, asset, file, network, unknown);

}  // namespace qorvi::core
