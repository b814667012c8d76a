#include "app/module/_main/pages/about/about_info_tile.h"

#include "app_theme/icon_glyph.h"
#include "app_theme/tab_settings_style.h"

#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::main2 {

namespace {

struct Parts {
  QRectF chevron;
  QRect dot;
  QRect value;
  QRect title;
};

Parts layOut(const QRect& r, const theme::AboutPageStyle& st, const QString& value, bool dot) {
  Parts parts;
  const QRect inner = r.adjusted(st.rowPaddingX, 0, -st.rowPaddingX, 0);
  parts.chevron = QRectF(inner.right() + 1 - st.chevronPixelSize, inner.top(), st.chevronPixelSize, inner.height());
  int right = int(parts.chevron.left()) - st.valueGap;
  if (dot) {
    parts.dot = QRect(right - st.dotSize, inner.center().y() - st.dotSize / 2, st.dotSize, st.dotSize);
    right = parts.dot.left() - st.valueGap;
  }
  QFont font;
  font.setPixelSize(st.valuePixelSize);
  const int valueWidth = value.isEmpty() ? 0 : QFontMetrics(font).horizontalAdvance(value);
  parts.value = QRect(right - valueWidth, inner.top(), valueWidth, inner.height());
  parts.title = QRect(inner.left(), inner.top(), std::max(0, parts.value.left() - inner.left()), inner.height());
  return parts;
}

}  // namespace

AboutInfoTile::AboutInfoTile(std::function<QString(const QWidget*)> title, std::function<void()> action, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _action(std::move(action)) {
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(sizeHint().height());
  theme::AppTheme::repaintOnChange(this);
}

void AboutInfoTile::setValue(QString value, bool dot) {
  _value = std::move(value);
  _dot = dot;
  update();
}

void AboutInfoTile::press() {
  if (_action) _action();
}

QSize AboutInfoTile::sizeHint() const {
  const theme::AboutPageStyle st;
  QFont font;
  font.setPixelSize(st.titlePixelSize);
  return {375, QFontMetrics(font).height() + 2 * st.rowPaddingY};
}

QRect AboutInfoTile::dotRect() const {
  return _dot ? layOut(rect(), theme::AboutPageStyle(), _value, true).dot : QRect();
}

void AboutInfoTile::paintEvent(QPaintEvent*) {
  const theme::AboutPageStyle st = theme::aboutPageStyle(this);
  const Parts parts = layOut(rect(), st, _value, _dot);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), st.blockBg);
  theme::paintIconGlyph(p, parts.chevron, theme::glyph::forward, st.chevronPixelSize, st.chevronFg);
  if (_dot) {
    p.setPen(Qt::NoPen);
    p.setBrush(st.dot);
    p.drawEllipse(parts.dot);
  }
  QFont font = p.font();
  font.setPixelSize(st.valuePixelSize);
  p.setFont(font);
  p.setPen(st.valueFg);
  p.drawText(parts.value, Qt::AlignRight | Qt::AlignVCenter, _value);
  font.setPixelSize(st.titlePixelSize);
  p.setFont(font);
  p.setPen(st.titleFg);
  p.drawText(parts.title, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(font).elidedText(title(), Qt::ElideRight, parts.title.width()));
}

void AboutInfoTile::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
}

}  // namespace qorvi::module::main2
