#include "app/module/ipo/pages/ipo_center/painted_rows_section.h"

#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qorvi::module::ipo {

class PaintedRowsSection::Canvas final : public QWidget {
public:
  explicit Canvas(PaintedRowsSection* owner) : _owner(owner) {
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    // Rows take their colours and texts as they paint.
    theme::AppTheme::repaintOnChange(this);
    l10n::L10nProvider::shared().listen(this, [this] { update(); });
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF dirty = event->rect();
    const int first = std::max(0, _owner->rowAt(_owner->_offset + dirty.top()));
    for (int row = first; row < _owner->count(); ++row) {
      const QRectF box = _owner->rowRect(row).translated(0, -_owner->_offset);
      if (box.top() > dirty.bottom()) break;
      if (box.bottom() < dirty.top()) continue;
      ++_owner->_painted;
      _owner->_d.paint(p, box, row, row == _hovered);
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    _pressed = event->button() == Qt::LeftButton ? rowUnder(event->position()) : -1;
    event->setAccepted(_pressed >= 0);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    const int pressed = std::exchange(_pressed, -1);
    if (event->button() != Qt::LeftButton || pressed < 0) return;
    const int row = rowUnder(event->position());
    if (row != pressed || !_owner->_d.tap) return;
    const QRectF box = _owner->rowRect(row).translated(0, -_owner->_offset);
    _owner->_d.tap(row, event->position() - box.topLeft());
  }

  void mouseMoveEvent(QMouseEvent* event) override { hover(event->position()); }

  void leaveEvent(QEvent*) override {
    if (_hovered < 0) return;
    const int was = std::exchange(_hovered, -1);
    updateRow(was);
    unsetCursor();
  }

private:
  int rowUnder(QPointF point) const { return _owner->rowAt(_owner->_offset + point.y()); }

  void hover(QPointF point) {
    const int row = rowUnder(point);
    if (row != _hovered) {
      const int was = std::exchange(_hovered, row);
      updateRow(was);
      updateRow(row);
    }
    std::optional<Qt::CursorShape> shape;
    if (row >= 0 && _owner->_d.cursor) {
      const QRectF box = _owner->rowRect(row).translated(0, -_owner->_offset);
      shape = _owner->_d.cursor(row, point - box.topLeft());
    }
    if (shape) {
      setCursor(*shape);
    } else {
      unsetCursor();
    }
  }

  void updateRow(int row) {
    if (row < 0 || row >= _owner->count()) return;
    update(_owner->rowRect(row).translated(0, -_owner->_offset).toAlignedRect());
  }

  PaintedRowsSection* _owner;
  int _pressed = -1;
  int _hovered = -1;
};

PaintedRowsSection::PaintedRowsSection(Delegate delegate, QObject* parent)
    : SliverSection(parent), _d(std::move(delegate)), _canvas(new Canvas(this)) {
  _canvas->hide();
}

// The canvas is ours wherever it was laid out; gone already when the host
// went first.
PaintedRowsSection::~PaintedRowsSection() { delete _canvas.data(); }

QWidget* PaintedRowsSection::canvas() const { return _canvas.data(); }

void PaintedRowsSection::reset() {
  _width = -1;
  markNeedsLayout();
  if (_canvas) _canvas->update();
}

void PaintedRowsSection::repaint() {
  if (_canvas) _canvas->update();
}

void PaintedRowsSection::measure(qreal width) {
  if (width == _width) return;
  _width = width;
  const int n = _d.count ? std::max(0, _d.count()) : 0;
  _ends.resize(std::size_t(n));
  qreal y = 0;
  for (int i = 0; i < n; ++i) {
    y += std::max<qreal>(0, _d.height(i, width));
    _ends[std::size_t(i)] = y;
  }
}

QRectF PaintedRowsSection::rowRect(int row) const {
  if (row < 0 || row >= count()) return {};
  const qreal start = row == 0 ? 0 : _ends[std::size_t(row - 1)];
  return QRectF(0, _d.top + start, std::max<qreal>(0, _width), _ends[std::size_t(row)] - start);
}

int PaintedRowsSection::rowAt(qreal y) const {
  const qreal inRows = y - _d.top;
  if (inRows < 0 || _ends.empty() || inRows >= _ends.back()) return -1;
  const auto it = std::upper_bound(_ends.begin(), _ends.end(), inRows);
  return int(it - _ends.begin());
}

qreal PaintedRowsSection::extent(int width) {
  measure(width);
  return _d.top + (_ends.empty() ? 0 : _ends.back()) + _d.bottom;
}

void PaintedRowsSection::layout(QWidget* viewport, const ui::SliverConstraints& c) {
  if (!_canvas) return;
  if (_canvas->parentWidget() != viewport) _canvas->setParent(viewport);
  measure(c.width);
  if (!c.inView()) {
    _canvas->hide();
    return;
  }
  const qreal start = std::floor(c.visibleStart);
  const qreal end = std::ceil(c.visibleEnd);
  const qreal moved = start - _offset;
  _offset = start;
  const QRect place(0, int(std::lround(c.top + start)), c.width, int(end - start));
  if (_canvas->geometry() != place || moved != 0) {
    _canvas->setGeometry(place);
    _canvas->update();
  }
  _canvas->show();
}

void PaintedRowsSection::detach() {
  if (_canvas) _canvas->hide();
}

}  // namespace qorvi::module::ipo
