#include "app/widgets/text/flow_popup_p.h"

#include "app/widgets/painting/box_shadow.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace qorvi::ui::detail {

namespace {

qreal popupLineStep(const FlowPopupBubble::Look& look) {
  const QFontMetricsF fm(look.font);
  return look.lineHeight > 0 ? look.font.pixelSize() * look.lineHeight : fm.height();
}

// Lays `text` out in lines no wider than `maxWidth` (one line when ≤ 0) and
// calls `line` with each line's text range and top.
template <class F>
qreal layoutPopupLines(const QString& text, const FlowPopupBubble::Look& look, qreal maxWidth, F&& line) {
  QTextLayout layout(text, look.font);
  QTextOption option;
  option.setWrapMode(maxWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  const qreal step = popupLineStep(look);
  qreal y = 0;
  qreal widest = 0;
  layout.beginLayout();
  for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
    if (maxWidth > 0) l.setLineWidth(maxWidth);
    widest = std::max(widest, l.naturalTextWidth());
    line(l.textStart(), l.textLength(), y);
    y += step;
  }
  layout.endLayout();
  return widest;
}

}  // namespace

FlowPopupBubble::FlowPopupBubble(QString text, Look look, QRectF box, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _look(std::move(look)), _box(box) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  const theme::BoxShadow& shadow = theme::AppTheme::of(this).styles().overflowPopup.shadow;
  _margin = std::ceil(shadow.blurRadius + shadow.spreadRadius + std::max(std::abs(shadow.offset.x()),
                                                                         std::abs(shadow.offset.y())));
  setGeometry(box.adjusted(-_margin, -_margin, _margin, _margin).toAlignedRect());
  theme::AppTheme::repaintOnChange(this);
}

QSizeF FlowPopupBubble::measure(const QString& text, const Look& look, qreal maxWidth) {
  int lines = 0;
  const qreal width = layoutPopupLines(text, look, maxWidth, [&](int, int, qreal) { ++lines; });
  return {std::ceil(width), lines * popupLineStep(look)};
}

void FlowPopupBubble::paintEvent(QPaintEvent*) {
  const theme::OverflowPopupStyle& st = theme::AppTheme::of(this).styles().overflowPopup;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = _box.translated(-QPointF(geometry().topLeft()));
  painting::paintBoxShadow(p, box, st.radius, st.shadow);
  p.setPen(Qt::NoPen);
  p.setBrush(st.background);
  p.drawRoundedRect(box, st.radius, st.radius);
  p.setPen(st.textFg);
  p.setFont(_look.font);
  const QRectF textBox = box.adjusted(_look.padding, _look.padding, -_look.padding, -_look.padding);
  const qreal step = popupLineStep(_look);
  layoutPopupLines(_text, _look, _look.lineHeight > 0 ? textBox.width() + 1 : 0, [&](int start, int length, qreal y) {
    p.drawText(QRectF(textBox.left(), textBox.top() + y, textBox.width() + 1, step),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _text.mid(start, length).trimmed());
  });
}

}  // namespace qorvi::ui::detail
