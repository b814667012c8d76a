#include "app/widgets/button/general_icon_button.h"

#include "app_theme/icon_glyph.h"
#include "app/widgets/mouse/mouse_foreground_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/svg_icon.h"

#include <QPainter>
#include <QStyle>
#include <cmath>

namespace qorvi::ui {

GeneralIconButton::GeneralIconButton(Options options, QWidget* parent)
    : MouseRegion(nullptr, parent), _options(std::move(options)) {
  setHandlesTaps(true);
  setHitTest(HitTest::opaque);
  setCursor(_options.cursor);
  theme::AppTheme::repaintOnChange(this);
}

QRectF GeneralIconButton::iconRect() const {
  const QRect inner = rect().marginsRemoved(_options.padding);
  const QSize icon(int(std::ceil(_options.iconSize)), int(std::ceil(_options.iconSize)));
  return QRectF(QStyle::alignedRect(Qt::LeftToRight, _options.alignment, icon, inner));
}

QSize GeneralIconButton::sizeHint() const {
  const int side = int(std::ceil(_options.iconSize));
  return QSize(side + _options.padding.left() + _options.padding.right(),
               side + _options.padding.top() + _options.padding.bottom());
}

void GeneralIconButton::tap() {
  if (_options.onPressed) _options.onPressed();
}

void GeneralIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  if (const QColor tint =
          MouseForegroundContainer::createForeground(isHovered(), isPressed(), true, QColor(), theme.isLight());
      tint.isValid()) {
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawEllipse(QRectF(rect()));
  }
  const QColor color = _options.color.isSet() ? _options.color.resolve(theme) : theme.color().primaryText;
  if (!_options.icon.svgPath.isEmpty()) {
    theme::paintTintedSvg(p, iconRect(), theme::assetFile(theme.svg(_options.icon.svgPath)), color);
  } else if (_options.icon.glyph) {
    theme::paintIconGlyph(p, iconRect(), _options.icon.glyph, _options.iconSize, color, _options.icon.glyphFamily);
  }
}

}  // namespace qorvi::ui
