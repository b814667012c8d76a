// A thin scroll bar (the theme's scrollBar style) laid over the right edge of
// a vertical scroll area. Its
// thumb shows while the pointer is over the area, and otherwise only while the
// content scrolls (it fades out shortly after). The area's own vertical bar is
// switched off; the thumb drives the same range, so dragging it scrolls.
//
// An area that scrolls its viewport by moving pixels (and leaves the
// viewport's children in place) sets kThumbOnViewport on itself: the thumb
// then lies on its viewport, where it covers no part of it for the toolkit
// (a widget lying over the viewport makes every scroll repaint all of it).
#pragma once

#include "app/widgets/mouse/mouse_region.h"
#include "clock/clock.h"
#include "clock/timer.h"

#include <QPointer>
#include <QRegion>

class QAbstractScrollArea;

namespace qorvi::ui {

class MouseDetectorScrollBar final : public MouseRegion {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kTimeToFade{600};
  static constexpr const char* kThumbOnViewport = "qorviThumbOnViewport";

  explicit MouseDetectorScrollBar(QAbstractScrollArea* area, QWidget* parent = nullptr,
                                  clock::Clock& clock = clock::defaultClock());
  ~MouseDetectorScrollBar() override;

  [[nodiscard]] bool isThumbVisible() const;
  // Thumb rectangle in this widget's coordinates; empty when nothing scrolls.
  [[nodiscard]] QRect thumbRect() const;
  // What of `child`, a widget lying on a viewport, shows pixels of its own
  // (parent coordinates): for a thumb, its rectangle as last painted and as it
  // is to paint (the track between shows the viewport); else its geometry. A
  // viewport that moves its pixels repaints this where it was and where it is.
  [[nodiscard]] static QRegion ownPixels(const QWidget* child);

protected:
  void hoverChanged() override { refresh(); }
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  class Thumb;
  void scrolled();
  void refresh();
  void placeThumb();

  QPointer<QAbstractScrollArea> _area;
  clock::Clock& _clock;
  clock::Timer _fade;
  bool _scrolling = false;
  // On a viewport it goes with the area (a replaced child takes it along).
  QPointer<Thumb> _thumb;
};

}  // namespace qorvi::ui
