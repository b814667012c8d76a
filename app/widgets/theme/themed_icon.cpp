#include "app/widgets/theme/themed_icon.h"

#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/svg_icon.h"

#include <QPainter>

namespace qorvi::ui {

ThemedIcon::ThemedIcon(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  setFixedSize(sizeHint());
  theme::AppTheme::repaintOnChange(this);
}

QColor ThemedIcon::currentColor() const { return theme::toColor(_options.colorType, theme::AppTheme::of(this).color()); }

QSize ThemedIcon::sizeHint() const {
  const int side = qCeil(_options.size);
  return {side, side};
}

void ThemedIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRectF box(0, 0, _options.size, _options.size);
  if (_options.path) {
    theme::paintTintedSvg(p, box, *_options.path, currentColor());
    return;
  }
  if (!_options.icon) return;
  theme::paintIconGlyph(p, box, *_options.icon, _options.size, currentColor());
}

}  // namespace qorvi::ui
