#include "app/widgets/chips/radio_mark.h"

#include "app_theme/small_control_style.h"

#include <QPainter>

namespace qorvi::ui {

QRectF radioMarkRect(const QRectF& item, const theme::ChipGroupStyle& style) {
  return {item.left(), item.center().y() - style.radioSide / 2, style.radioSide, style.radioSide};
}

void paintRadioMark(QPainter& painter, const QRectF& box, bool selected, const theme::ChipGroupStyle& style) {
  const qreal r = style.radioSide * style.radioScale / 2;
  const QColor tint = selected ? style.radioOn : style.radioOff;
  painter.setBrush(Qt::NoBrush);
  // A 1.5 ring drawn inside the mark's radius.
  painter.setPen(QPen(tint, 1.5));
  painter.drawEllipse(box.center(), r - 0.75, r - 0.75);
  if (selected) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(box.center(), r * 0.5, r * 0.5);
  }
}

}  // namespace qorvi::ui
