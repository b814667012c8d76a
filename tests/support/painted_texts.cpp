#include "support/painted_texts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>
#include <QWidget>

namespace qorvi::test {

namespace {

// A paint engine that keeps the text items drawn through it and nothing else.
class TextRecorder final : public QPaintEngine {
public:
  TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  // Shapes are dropped here: the base engine turns lines and polygons into
  // each other and never ends without them.
  using QPaintEngine::drawLines;
  using QPaintEngine::drawPolygon;
  void drawPath(const QPainterPath&) override {}
  void drawLines(const QLineF*, int) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    const QFontMetricsF metrics(item.font());
    const QRectF local(p.x(), p.y() - metrics.ascent(), item.width(), metrics.ascent() + metrics.descent());
    texts.push_back({item.text(), painter()->transform().mapRect(local), nullptr});
  }
  Type type() const override { return QPaintEngine::User; }

  std::vector<PaintedText> texts;
};

class RecordingDevice final : public QPaintDevice {
public:
  explicit RecordingDevice(QSize size) : _size(size) {}
  QPaintEngine* paintEngine() const override { return &_engine; }
  std::vector<PaintedText>& texts() { return _engine.texts; }

protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return _size.width();
      case PdmHeight: return _size.height();
      case PdmWidthMM: return _size.width() * 254 / 960;
      case PdmHeightMM: return _size.height() * 254 / 960;
      case PdmNumColors: return 0x7fffffff;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default: return 0;
    }
  }

private:
  QSize _size;
  mutable TextRecorder _engine;
};

}  // namespace

std::vector<PaintedText> paintedTexts(QWidget* widget) {
  RecordingDevice device(widget->size().expandedTo(QSize(1, 1)));
  // The widget alone: no background, no children.
  widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
  std::vector<PaintedText> out = std::move(device.texts());
  for (PaintedText& t : out) t.widget = widget;
  return out;
}

std::vector<PaintedText> paintedTextsOfTree(QWidget* root) {
  std::vector<PaintedText> out;
  std::vector<QWidget*> widgets{root};
  for (QWidget* w : root->findChildren<QWidget*>()) widgets.push_back(w);
  for (QWidget* w : widgets) {
    if (!w->isVisibleTo(root) && w != root) continue;
    if (!w->isVisible() && root->isVisible()) continue;
    const QPoint offset = w == root ? QPoint() : w->mapTo(root, QPoint());
    for (PaintedText& t : paintedTexts(w)) {
      t.rect.translate(offset);
      out.push_back(std::move(t));
    }
  }
  return out;
}

QStringList textsOf(const std::vector<PaintedText>& painted) {
  QStringList out;
  for (const PaintedText& t : painted) out << t.text;
  return out;
}

}  // namespace qorvi::test
