// A paint device that keeps what was drawn on it instead of pixels: lines,
// rectangles, ellipses, paths and texts in device coordinates with their pen
// and brush colours, and whether any coordinate was not finite. The chart
// tests read texts and geometry from it; the sanity table asserts that no
// frame hands the painter a NaN or an infinity.
#pragma once

#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QTextItem>
#include <QTransform>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::kline::testing {

struct DrawnText {
  QString text;
  // Baseline start in device coordinates.
  QPointF origin;
  QColor color;
  double fontSize = 0;
};

struct DrawnLine {
  QLineF line;
  QColor color;
  double width = 0;
};

struct DrawnShape {
  QRectF bounds;
  QColor pen;
  QColor brush;
  bool ellipse = false;
};

class RecordingEngine final : public QPaintEngine {
public:
  RecordingEngine() : QPaintEngine(AllFeatures) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return User; }

  void updateState(const QPaintEngineState& state) override {
    if (state.state() & DirtyTransform) _transform = state.transform();
    if (state.state() & DirtyPen) _pen = state.pen();
    if (state.state() & DirtyBrush) _brush = state.brush();
  }

  void drawLines(const QLineF* lines, int count) override {
    QPolygonF chain;
    bool chained = true;
    for (int i = 0; i < count; ++i) {
      const QLineF l = _transform.map(lines[i]);
      check(l.p1());
      check(l.p2());
      this->lines.push_back({l, _pen.color(), _pen.widthF()});
      // Series are drawn as joined segments in one call: kept as their polyline too.
      if (chain.isEmpty()) {
        chain << l.p1() << l.p2();
      } else if (chain.last() == l.p1()) {
        chain << l.p2();
      } else {
        chained = false;
      }
    }
    if (chained && !chain.isEmpty()) polylines.push_back({chain, _pen.color()});
  }
  void drawLines(const QLine* lines, int count) override {
    for (int i = 0; i < count; ++i) {
      const QLineF l(lines[i]);
      drawLines(&l, 1);
    }
  }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) shape(rects[i], false);
  }
  void drawRects(const QRect* rects, int count) override {
    for (int i = 0; i < count; ++i) shape(QRectF(rects[i]), false);
  }
  void drawEllipse(const QRectF& rect) override { shape(rect, true); }
  void drawEllipse(const QRect& rect) override { shape(QRectF(rect), true); }
  void drawPath(const QPainterPath& path) override {
    for (int i = 0; i < path.elementCount(); ++i) check(_transform.map(QPointF(path.elementAt(i))));
    paths.push_back(_transform.map(path));
    shapes.push_back({_transform.map(path).boundingRect(), _pen.color(), _brush.color(), false});
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    QPolygonF polygon;
    for (int i = 0; i < count; ++i) {
      const QPointF p = _transform.map(points[i]);
      check(p);
      polygon.append(p);
    }
    if (mode == PolylineMode) {
      polylines.push_back({polygon, _pen.color()});
    } else {
      shapes.push_back({polygon.boundingRect(), _pen.color(), _brush.color(), false});
    }
  }
  void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
    QPolygonF polygon;
    for (int i = 0; i < count; ++i) polygon.append(QPointF(points[i]));
    drawPolygon(polygon.constData(), count, mode);
  }
  void drawPoints(const QPointF* points, int count) override {
    for (int i = 0; i < count; ++i) check(_transform.map(points[i]));
  }
  void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { check(_transform.mapRect(r).topLeft()); }
  void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    check(_transform.mapRect(r).topLeft());
  }
  void drawTiledPixmap(const QRectF& r, const QPixmap&, const QPointF&) override {
    check(_transform.mapRect(r).topLeft());
  }
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    const QPointF at = _transform.map(p);
    check(at);
    const QFont font = item.font();
    texts.push_back({item.text(), at, _pen.color(), font.pixelSize() > 0 ? double(font.pixelSize()) : font.pointSizeF()});
  }

  struct Polyline {
    QPolygonF points;
    QColor color;
  };

  std::vector<DrawnText> texts;
  std::vector<DrawnLine> lines;
  std::vector<DrawnShape> shapes;
  std::vector<Polyline> polylines;
  std::vector<QPainterPath> paths;
  bool nonFinite = false;

private:
  void check(QPointF p) {
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) nonFinite = true;
  }
  void shape(const QRectF& rect, bool ellipse) {
    const QRectF r = _transform.mapRect(rect);
    check(r.topLeft());
    check(r.bottomRight());
    shapes.push_back({r, _pen.color(), _brush.color(), ellipse});
  }

  QTransform _transform;
  QPen _pen;
  QBrush _brush;
};

class RecordingDevice final : public QPaintDevice {
public:
  RecordingDevice(int width, int height) : _width(width), _height(height) {}
  ~RecordingDevice() override = default;

  QPaintEngine* paintEngine() const override { return &_engine; }
  [[nodiscard]] RecordingEngine& engine() const { return _engine; }

protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return _width;
      case PdmHeight:
        return _height;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return INT_MAX;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
      default:
        return QPaintDevice::metric(m);
    }
  }

private:
  int _width;
  int _height;
  mutable RecordingEngine _engine;
};

}  // namespace qorvi::kline::testing
