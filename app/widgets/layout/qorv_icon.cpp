#include "app/widgets/layout/qorv_icon.h"

#include "app_theme/icon_glyph.h"
#include "app_theme/app_theme.h"

#include <QPainter>
#include <cmath>

namespace qorvi::ui {

QString IconData::familyName() const {
  if (fontPackage.isEmpty()) return fontFamily;
  return QStringLiteral("packages/") + fontPackage + QLatin1Char('/') + fontFamily;
}

QORVIcon::QORVIcon(IconData icon, ThemedColor color, qreal size, std::optional<qreal> strutHeight, QMargins padding,
                   QWidget* parent)
    : QWidget(parent),
      _icon(std::move(icon)),
      _color(std::move(color)),
      _size(size),
      _strut(strutHeight),
      _padding(padding) {
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
}

qreal QORVIcon::lineHeight() const { return _size * _strut.value_or(1.0); }

QColor QORVIcon::colorNow() const {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  return _color.isSet() ? _color.resolve(theme) : theme.color().primaryText;
}

QSize QORVIcon::sizeHint() const {
  // Icon glyphs are square: one em wide.
  return QSize(int(std::ceil(_size)), int(std::ceil(lineHeight()))).grownBy(_padding);
}

void QORVIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRectF box = QRectF(rect()).marginsRemoved(QMarginsF(_padding));
  theme::paintIconGlyph(p, box, _icon.codePoint, _size, colorNow(), _icon.familyName());
}

}  // namespace qorvi::ui
