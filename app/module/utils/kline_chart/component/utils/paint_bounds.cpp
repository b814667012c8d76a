#include "app/module/utils/kline_chart/component/utils/paint_bounds.h"

#include <QLineF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QTextItem>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace qorvi::kline {

class PaintBounds::Engine final : public QPaintEngine {
public:
  explicit Engine(PaintBounds& owner) : QPaintEngine(AllFeatures), _owner(owner) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return User; }

  void updateState(const QPaintEngineState& state) override {
    if (state.state() & DirtyTransform) _transform = state.transform();
    if (state.state() & DirtyPen) _pen = state.pen();
  }

  void drawLines(const QLineF* lines, int count) override {
    for (int i = 0; i < count; ++i) stroked(QRectF(lines[i].p1(), lines[i].p2()).normalized());
  }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) stroked(rects[i]);
  }
  void drawEllipse(const QRectF& rect) override { stroked(rect); }
  void drawPath(const QPainterPath& path) override { stroked(path.boundingRect()); }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i) polygon.append(points[i]);
    stroked(polygon.boundingRect());
  }
  void drawPoints(const QPointF* points, int count) override {
    for (int i = 0; i < count; ++i) stroked(QRectF(points[i], QSizeF(0, 0)));
  }
  void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { marked(r); }
  void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { marked(r); }
  void drawTiledPixmap(const QRectF& r, const QPixmap&, const QPointF&) override { marked(r); }
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    marked(QRectF(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
  }

private:
  void stroked(const QRectF& rect) {
    const double pen = _pen.style() == Qt::NoPen ? 0 : std::max(1.0, _pen.widthF());
    const QRectF r = _transform.mapRect(rect);
    const double grow = pen / 2 * std::max(std::abs(_transform.m11()), std::abs(_transform.m22()));
    _owner.add(r.adjusted(-grow, -grow, grow, grow), false);
  }
  void marked(const QRectF& rect) { _owner.add(_transform.mapRect(rect), true); }

  PaintBounds& _owner;
  QTransform _transform;
  QPen _pen;
};

PaintBounds::PaintBounds(const QPaintDevice& like, QFont font)
    : _size(like.width(), like.height()),
      _dpiX(like.logicalDpiX()),
      _dpiY(like.logicalDpiY()),
      _physicalDpiX(like.physicalDpiX()),
      _physicalDpiY(like.physicalDpiY()),
      _font(std::move(font)),
      _engine(std::make_unique<Engine>(*this)) {}

PaintBounds::~PaintBounds() = default;

QPaintEngine* PaintBounds::paintEngine() const { return _engine.get(); }

int PaintBounds::metric(PaintDeviceMetric m) const {
  switch (m) {
    case PdmWidth:
      return _size.width();
    case PdmHeight:
      return _size.height();
    case PdmWidthMM:
      return _dpiX > 0 ? int(_size.width() * 25.4 / _dpiX) : 0;
    case PdmHeightMM:
      return _dpiY > 0 ? int(_size.height() * 25.4 / _dpiY) : 0;
    case PdmNumColors:
      return 0;
    case PdmDepth:
      return 32;
    case PdmDpiX:
      return _dpiX;
    case PdmDpiY:
      return _dpiY;
    case PdmPhysicalDpiX:
      return _physicalDpiX;
    case PdmPhysicalDpiY:
      return _physicalDpiY;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return int(devicePixelRatioFScale());
    default:
      return QPaintDevice::metric(m);
  }
}

void PaintBounds::setMarksOnly(bool on) { _marksOnly = on; }

void PaintBounds::clear() { _rects.clear(); }

void PaintBounds::add(const QRectF& deviceRect, bool mark) {
  if (_marksOnly && !mark) return;
  if (!deviceRect.isValid() && !(deviceRect.width() >= 0 && deviceRect.height() >= 0)) return;
  // Whole pixels, with one more around for antialiasing; a rectangle that
  // is not finite covers the device.
  QRect r(QPoint(0, 0), _size);
  const QRectF grown = deviceRect.adjusted(-1, -1, 1, 1);
  if (std::isfinite(grown.left()) && std::isfinite(grown.top()) && std::isfinite(grown.right()) &&
      std::isfinite(grown.bottom())) {
    r &= grown.toAlignedRect();
  }
  if (r.isEmpty()) return;
  if (!_rects.empty()) {
    // The next dash of a line: one rectangle for the whole line.
    QRect& last = _rects.back();
    const bool column = last.left() == r.left() && last.right() == r.right();
    const bool row = last.top() == r.top() && last.bottom() == r.bottom();
    if ((column || row) && last.adjusted(-4, -4, 4, 4).intersects(r)) {
      last |= r;
      return;
    }
  }
  _rects.push_back(r);
}

QRegion PaintBounds::region() const {
  QRegion region;
  for (const QRect& r : _rects) region += r;
  return region;
}

}  // namespace qorvi::kline
