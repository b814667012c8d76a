#include "app/widgets/image_loader/img_type.h"

namespace qorvi::image {

ImgType imgTypeFromString(const QString& text) {
  if (text == QLatin1String("png")) return ImgType::png;
  if (text == QLatin1String("jpg") || text == QLatin1String("jpeg")) return ImgType::jpg;
  if (text == QLatin1String("svg")) return ImgType::svg;
  if (text == QLatin1String("gif")) return ImgType::gif;
  if (text == QLatin1String("riv")) return ImgType::riv;
  return ImgType::unknown;
}

}  // namespace qorvi::image
