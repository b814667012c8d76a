#include "app/module/utils/user_account/info_tile.h"

#include "app_theme/fonts.h"
#include "app_theme/logout_user_style.h"
#include "app_theme/text_style.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module {

namespace {

theme::InfoTileStyle infoTileStyleOf(const QWidget* w) { return theme::logoutUserStyles(theme::AppTheme::of(w)).infoTile; }

QFont infoTileFont(const QWidget* w, int pixelSize) {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = pixelSize}).font(w->font());
}

}  // namespace

InfoTile::InfoTile(Options options, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _options(std::move(options)), _throttle(core::Throttle::kTapInterval, clock) {
  setObjectName(QStringLiteral("infoTile"));
  setAccessibleName(_options.title);
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_Hover);
  if (_options.onTap) setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
}

void InfoTile::setValue(std::optional<QString> value) {
  _options.value = std::move(value);
  update();
}

void InfoTile::press() {
  if (!_throttle.tryAcquire()) return;
  if (_options.onTap) _options.onTap();
}

QSize InfoTile::sizeHint() const {
  const theme::InfoTileStyle st = infoTileStyleOf(this);
  const QFontMetricsF title(infoTileFont(this, st.titlePixelSize));
  const qreal h = std::max<qreal>(title.height(), st.arrowSize) + 2 * st.padding;
  const qreal w = title.horizontalAdvance(_options.title) + 2 * st.padding + st.arrowSize + st.valueGap;
  return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

QSize InfoTile::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void InfoTile::paintEvent(QPaintEvent*) {
  const theme::InfoTileStyle st = infoTileStyleOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), st.bg);
  if (_hovered && _options.onTap) {
    QColor over = st.hoverFg;
    over.setAlphaF(st.hoverOverlay);
    p.fillRect(rect(), over);
  }
  const QRectF inner = QRectF(rect()).adjusted(st.padding, st.padding, -st.padding, -st.padding);
  qreal right = inner.right();
  if (!_options.hideArrow) {
    // A chevron of the arrow's box, drawn so no icon font is needed.
    const QRectF box(right - st.arrowSize, inner.center().y() - st.arrowSize / 2.0, st.arrowSize, st.arrowSize);
    QPainterPath chevron;
    chevron.moveTo(box.left() + box.width() * 0.38, box.top() + box.height() * 0.22);
    chevron.lineTo(box.left() + box.width() * 0.66, box.center().y());
    chevron.lineTo(box.left() + box.width() * 0.38, box.bottom() - box.height() * 0.22);
    p.setPen(QPen(st.arrowFg, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);
    right = box.left() - st.valueGap;
  }
  const QFont titleFont = infoTileFont(this, st.titlePixelSize);
  const QFontMetricsF titleMetrics(titleFont);
  const qreal titleWidth = std::min<qreal>(titleMetrics.horizontalAdvance(_options.title), right - inner.left());
  p.setFont(titleFont);
  p.setPen(st.titleFg);
  p.drawText(QRectF(inner.left(), inner.top(), titleWidth, inner.height()), Qt::AlignLeft | Qt::AlignVCenter,
             titleMetrics.elidedText(_options.title, Qt::ElideRight, titleWidth));
  if (_options.value && !_options.value->isEmpty()) {
    const QFont valueFont = infoTileFont(this, st.valuePixelSize);
    const qreal left = inner.left() + titleWidth + st.valueGap;
    const qreal width = std::max<qreal>(0, right - left);
    p.setFont(valueFont);
    p.setPen(st.valueFg);
    p.drawText(QRectF(left, inner.top(), width, inner.height()), Qt::AlignRight | Qt::AlignVCenter,
               QFontMetricsF(valueFont).elidedText(*_options.value, Qt::ElideRight, width));
  }
  if (_options.showDivider) {
    p.setPen(QPen(st.dividerFg, st.divider));
    const qreal y = height() - st.divider / 2;
    p.drawLine(QPointF(0, y), QPointF(width(), y));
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
    press();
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
