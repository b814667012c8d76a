#include "app/widgets/controls/redirodoro_glyph.h"

#include "app_theme/icon_glyph.h"

namespace qorvi::ui {

void paintRedirodoroGlyph(QPainter& painter, const QRectF& box, char32_t codePoint, char32_t standIn, qreal pixelSize,
                          const QColor& color) {
  if (theme::hasIconGlyph(codePoint, kRedirodoroFamily)) {
    theme::paintIconGlyph(painter, box, codePoint, pixelSize, color, kRedirodoroFamily);
  } else {
    theme::paintIconGlyph(painter, box, standIn, pixelSize, color);
  }
}

void paintRedirodoroGlyph(QPainter& painter, const QRectF& box, char32_t codePoint, qreal pixelSize,
                          const QColor& color) {
  theme::paintIconGlyph(painter, box, codePoint, pixelSize, color, kRedirodoroFamily);
}

}  // namespace qorvi::ui
