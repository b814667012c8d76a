#include "app/module/custom/base/card_type_icon.h"

#include "app_theme/svg_icon.h"
#include "ccview/cc_card_info.h"

#include <QPainter>

namespace qorvi::module::custom {

CardTypeIcon::CardTypeIcon(QString assetPath, QWidget* parent) : QWidget(parent), _assetPath(std::move(assetPath)) {
  setFixedSize(sizeHint());
}

QSize CardTypeIcon::sizeHint() const { return {ccview::CCCardInfo::kIconSize, ccview::CCCardInfo::kIconSize}; }

void CardTypeIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // An invalid colour keeps the picture's own colours.
  theme::paintTintedSvg(painter, QRectF(rect()), _assetPath, QColor());
}

}  // namespace qorvi::module::custom
