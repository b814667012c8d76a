// The image type of an icon source, as remote configuration names it:
// "png", "jpg" or "jpeg", "svg", "gif", "riv"; anything else (capitals
// included) is unknown and shown as a bitmap.
#pragma once

#include "utils/enum_support.h"

#include <QString>

namespace qorvi::image {

QORVI_ENUM(ImgType, png, jpg, svg, gif, riv, unknown);

[[nodiscard]] ImgType imgTypeFromString(const QString& text);

}  // namespace qorvi::image
