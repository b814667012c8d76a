#include "app/widgets/menu/dt_menu_item.h"

#include "app_theme/svg_icon.h"

#include <QImageReader>

namespace qorvi::menu {

QPixmap MenuIconConfig::createIcon(qreal devicePixelRatio) const {
  QImageReader reader(theme::assetFile(path));
  const QSize natural = reader.size();
  if (!natural.isValid() || natural.width() <= 0) return {};
  const qreal height = width * natural.height() / natural.width();
  reader.setScaledSize(QSizeF(width * devicePixelRatio, height * devicePixelRatio).toSize());
  QPixmap pixmap = QPixmap::fromImageReader(&reader);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

}  // namespace qorvi::menu
