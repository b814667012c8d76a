#include "app/widgets/tab_bar/botton_round.h"

#include "app_theme/app_theme.h"
#include "app_theme/kit_style.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::ui {

namespace {

const theme::BottonRoundStyle& bottonRoundStyle() {
  static const theme::BottonRoundStyle s;
  return s;
}

}  // namespace

BottonRound::BottonRound(QString title, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _onTap(std::move(onTap)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
}

QFont BottonRound::titleFont() const {
  QFont f = font();
  f.setPixelSize(int(bottonRoundStyle().textPx));
  return f;
}

QRectF BottonRound::outlineRect() const {
  return QRectF(rect()).adjusted(0, bottonRoundStyle().spaceAbove, 0, 0);
}

QSize BottonRound::sizeHint() const {
  const theme::BottonRoundStyle& s = bottonRoundStyle();
  const QFontMetricsF fm(titleFont());
  // Line height 1.0: the text box is as tall as the size.
  const qreal w = fm.horizontalAdvance(_title) + s.padding.left() + s.padding.right();
  const qreal h = s.textPx + s.padding.top() + s.padding.bottom() + s.spaceAbove;
  return {int(std::ceil(w)), int(std::ceil(h))};
}

void BottonRound::paintEvent(QPaintEvent*) {
  const theme::BottonRoundStyle& s = bottonRoundStyle();
  const QColor primary = theme::AppTheme::of(this).color().primary;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = outlineRect().adjusted(s.border / 2, s.border / 2, -s.border / 2, -s.border / 2);
  p.setPen(QPen(primary, s.border));
  p.setBrush(Qt::NoBrush);
  const qreal r = std::min(s.radius, box.height() / 2);
  p.drawRoundedRect(box, r, r);
  p.setFont(titleFont());
  p.drawText(outlineRect().marginsRemoved(s.padding), Qt::AlignCenter | Qt::TextSingleLine, _title);
}

void BottonRound::mousePressEvent(QMouseEvent* event) { event->accept(); }

void BottonRound::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
}

}  // namespace qorvi::ui
