#include "app/widgets/switch/segment_control.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/text_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace qorvi::ui {

namespace {
const theme::SegmentControlStyle& segmentStyle(const QWidget* w) {
  return theme::AppTheme::of(w).styles().segmentControl;
}
}  // namespace

SegmentControl::SegmentControl(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
}

void SegmentControl::setTitles(QStringList titles) {
  _options.titles = std::move(titles);
  updateGeometry();
  update();
}

QFont SegmentControl::titleFont(bool selected) const {
  const theme::SegmentControlStyle& s = segmentStyle(this);
  return theme::TextStyle{.pixelSize = int(std::lround(_options.fontSize)),
                          .weight = selected ? s.selectedWeight : s.weight}
      .font(font());
}

QSize SegmentControl::sizeHint() const {
  const theme::SegmentControlStyle& s = segmentStyle(this);
  const QFontMetrics metrics(titleFont(true));
  int widest = 0;
  for (const QString& title : _options.titles) widest = std::max(widest, metrics.horizontalAdvance(title));
  const int segments = int(_options.titles.size());
  return QSize(std::max(1, segments * (widest + 2 * metrics.height())), metrics.height() + 2 * s.verticalPadding);
}

QRectF SegmentControl::segmentRect(int index) const {
  const qsizetype n = _options.titles.size();
  if (index < 0 || index >= n) return {};
  const qreal w = qreal(width()) / qreal(n);
  return QRectF(index * w, 0, w, height());
}

int SegmentControl::segmentAt(QPointF point) const {
  if (_options.titles.isEmpty() || !rect().contains(point.toPoint())) return -1;
  const int index = int(point.x() / (qreal(width()) / qreal(_options.titles.size())));
  return std::clamp(index, 0, int(_options.titles.size()) - 1);
}

void SegmentControl::paintEvent(QPaintEvent*) {
  const theme::SegmentControlStyle& s = segmentStyle(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal half = s.borderWidth / 2;
  const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
  const qreal radius = std::min(s.radius, box.height() / 2);
  QPainterPath pill;
  pill.addRoundedRect(box, radius, radius);
  p.setClipPath(pill);
  p.setPen(QPen(s.border, s.borderWidth));
  for (int i = 0; i < _options.titles.size(); ++i) {
    const QRectF cell = segmentRect(i);
    if (i > 0) p.drawLine(QPointF(cell.left(), 0), QPointF(cell.left(), height()));
    const bool selected = i == _selected;
    p.setFont(titleFont(selected));
    p.setPen(selected ? s.selectedFg : s.fg);
    const QRectF textBox = cell.adjusted(0, s.verticalPadding, 0, -s.verticalPadding);
    p.drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine, _options.titles.at(i));
    p.setPen(QPen(s.border, s.borderWidth));
  }
  p.setClipping(false);
  p.setBrush(Qt::NoBrush);
  p.drawPath(pill);
}

void SegmentControl::setSelectedIndex(int index) {
  if (index < 0 || index >= _options.titles.size() || index == _selected) return;
  _selected = index;
  update();
}

void SegmentControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) event->accept();
}

void SegmentControl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int index = segmentAt(event->position());
  if (index < 0) return;
  _selected = index;
  update();
  if (_options.onChanged) _options.onChanged(index);
}

}  // namespace qorvi::ui
