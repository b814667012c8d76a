// A thin scroll bar (the theme's scrollBar style) laid over the right edge of
// a vertical scroll area. Its
// thumb shows while the pointer is over the area, and otherwise only while the
// content scrolls (it fades out shortly after). The area's own vertical bar is
// switched off; the thumb drives the same range, so dragging it scrolls.
#pragma once

#include "app/widgets/mouse/mouse_region.h"
#include "clock/clock.h"
#include "clock/timer.h"

#include <QPointer>

class QAbstractScrollArea;

namespace qorvi::ui {

class MouseDetectorScrollBar final : public MouseRegion {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kTimeToFade{600};

  explicit MouseDetectorScrollBar(QAbstractScrollArea* area, QWidget* parent = nullptr,
                                  clock::Clock& clock = clock::defaultClock());

  [[nodiscard]] bool isThumbVisible() const;
  // Thumb rectangle in this widget's coordinates; empty when nothing scrolls.
  [[nodiscard]] QRect thumbRect() const;

protected:
  void hoverChanged() override { refresh(); }
  void resizeEvent(QResizeEvent* event) override;

private:
  class Thumb;
  void scrolled();
  void refresh();

  QPointer<QAbstractScrollArea> _area;
  clock::Clock& _clock;
  clock::Timer _fade;
  bool _scrolling = false;
  Thumb* _thumb;
};

}  // namespace qorvi::ui
