#include "app/module/utils/user_account/info_tile.h"

#include "app_theme/fonts.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/info_tile_style.h"
#include "app_theme/text_style.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace qorvi::module {

namespace {

QFont rowFont(const QWidget* w, int pixelSize) {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = pixelSize}).font(w->font());
}

}  // namespace

InfoTile::InfoTile(Options options, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _options(std::move(options)), _throttle(core::Throttle::kTapInterval, clock) {
  setObjectName(QStringLiteral("infoTile"));
  setAccessibleName(_options.title);
  setAttribute(Qt::WA_Hover);
  if (_options.onTap) {
    // Only a row that does something takes the keyboard or shows the hand.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
  }
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
}

void InfoTile::setTitle(const QString& title) {
  if (title == _options.title) return;
  _options.title = title;
  setAccessibleName(title);
  updateGeometry();
  placeTrailing();
  update();
}

void InfoTile::setValue(std::optional<QString> value) {
  if (value == _options.value) return;
  _options.value = std::move(value);
  update();
}

void InfoTile::setTrailing(QWidget* trailing) {
  if (trailing == _trailing) return;
  delete _trailing.data();
  _trailing = trailing;
  if (trailing) {
    trailing->setParent(this);
    trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
    trailing->show();
  }
  placeTrailing();
  updateGeometry();
  update();
}

void InfoTile::press() {
  if (!_throttle.tryAcquire()) return;
  if (_options.onTap) _options.onTap();
}

InfoTile::Geometry InfoTile::geometry() const {
  const theme::InfoTileStyle st = theme::infoTileStyle(this);
  const QRectF inner = QRectF(rect()).adjusted(st.padding, st.padding, -st.padding, -st.padding);
  Geometry g;
  qreal right = inner.right();
  if (!_options.hideArrow) {
    g.arrow = QRectF(right - st.arrowSize, inner.center().y() - st.arrowSize / 2.0, st.arrowSize, st.arrowSize);
    right = g.arrow.left() - st.valueGap;
  }
  const qreal titleWidth = std::clamp<qreal>(
      QFontMetricsF(rowFont(this, st.titlePixelSize)).horizontalAdvance(_options.title), 0, right - inner.left());
  g.title = QRectF(inner.left(), inner.top(), std::max<qreal>(0, titleWidth), inner.height());
  const qreal left = g.title.right() + st.valueGap;
  g.value = QRectF(left, inner.top(), std::max<qreal>(0, right - left), inner.height());
  return g;
}

QString InfoTile::paintedValue() const {
  if (_trailing || !_options.value) return {};
  const QFontMetricsF metrics(rowFont(this, theme::infoTileStyle(this).valuePixelSize));
  return metrics.elidedText(*_options.value, Qt::ElideRight, geometry().value.width());
}

void InfoTile::placeTrailing() {
  if (!_trailing) return;
  const QRectF room = geometry().value;
  const QSize size = _trailing->size();
  _trailing->move(int(std::floor(room.right())) - size.width(), (height() - size.height()) / 2);
}

QSize InfoTile::sizeHint() const {
  const theme::InfoTileStyle st = theme::infoTileStyle(this);
  const QFontMetricsF title(rowFont(this, st.titlePixelSize));
  qreal content = std::max<qreal>(title.height(), _options.hideArrow ? 0 : st.arrowSize);
  qreal w = 2 * st.padding + title.horizontalAdvance(_options.title);
  if (!_options.hideArrow) w += st.valueGap + st.arrowSize;
  if (_trailing) {
    content = std::max<qreal>(content, _trailing->height());
    w += st.valueGap + _trailing->width();
  }
  return QSize(int(std::ceil(w)), int(std::ceil(content)) + 2 * st.padding);
}

QSize InfoTile::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void InfoTile::resizeEvent(QResizeEvent*) { placeTrailing(); }

void InfoTile::paintEvent(QPaintEvent*) {
  const theme::InfoTileStyle st = theme::infoTileStyle(this);
  const Geometry g = geometry();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), st.bg);
  if (_hovered && _options.onTap) {
    QColor over = st.hoverFg;
    over.setAlphaF(st.hoverOverlay);
    p.fillRect(rect(), over);
  }
  const QFont titleFont = rowFont(this, st.titlePixelSize);
  p.setFont(titleFont);
  p.setPen(st.titleFg);
  p.drawText(g.title, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(titleFont).elidedText(_options.title, Qt::ElideRight, g.title.width()));
  if (const QString value = paintedValue(); !value.isEmpty()) {
    p.setFont(rowFont(this, st.valuePixelSize));
    p.setPen(st.valueFg);
    p.drawText(g.value, Qt::AlignRight | Qt::AlignVCenter, value);
  }
  if (!_options.hideArrow) theme::paintIconGlyph(p, g.arrow, theme::glyph::forward, st.arrowSize, st.arrowFg);
  if (_options.showDivider) {
    p.fillRect(QRectF(st.padding, height() - st.divider, width() - st.padding, st.divider), st.dividerFg);
  }
}

void InfoTile::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    press();
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void InfoTile::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    // A held key presses once, not once per repeat.
    if (!event->isAutoRepeat()) press();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void InfoTile::enterEvent(QEnterEvent* event) {
  _hovered = true;
  update();
  QWidget::enterEvent(event);
}

void InfoTile::leaveEvent(QEvent* event) {
  _hovered = false;
  update();
  QWidget::leaveEvent(event);
}

}  // namespace qorvi::module
