// A paint device that keeps where a drawing leaves marks rather than the
// pixels: one rectangle in device coordinates per drawing call, grown by the
// pen and a pixel of antialiasing. The chart paints its cross line and
// legends on it to learn which part of the surface a pointer move has to
// repaint. Calls along one line (a dashed line's dashes) merge into one
// rectangle.
#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QRegion>
#include <QSize>
#include <memory>
#include <vector>

namespace qorvi::kline {

class PaintBounds final : public QPaintDevice {
public:
  // `like`: the device whose size, resolution and font the drawing assumes.
  explicit PaintBounds(const QPaintDevice& like, QFont font);
  ~PaintBounds() override;

  [[nodiscard]] QPaintEngine* paintEngine() const override;
  [[nodiscard]] const QFont& font() const { return _font; }

  // Only texts, images and pixmaps count while on: fills and lines that a
  // layer below already holds are left out.
  void setMarksOnly(bool on);
  void clear();
  // A text, image or pixmap drawn over `deviceRect`.
  void addMark(const QRectF& deviceRect) { add(deviceRect, true); }
  [[nodiscard]] QRegion region() const;

protected:
  [[nodiscard]] int metric(PaintDeviceMetric metric) const override;

private:
  class Engine;
  friend class Engine;
  void add(const QRectF& deviceRect, bool mark);

  QSize _size;
  int _dpiX;
  int _dpiY;
  int _physicalDpiX;
  int _physicalDpiY;
  QFont _font;
  bool _marksOnly = false;
  std::vector<QRect> _rects;
  std::unique_ptr<Engine> _engine;
};

}  // namespace qorvi::kline
