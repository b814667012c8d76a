// The common ground of the menu layer and the anchored popover: an overlay
// surface showing one content widget that animates in when the layer opens
// and back out before it closes. A tap or drag outside the content, or a
// change of the window's width, runs the animation back; then the close
// callback runs, unless the entry went meanwhile.
#pragma once

#include "app/widgets/overlay/overlay_entry.h"
#include "app/widgets/overlay/overlay_surface.h"

#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::overlay {

using CloseCallback = std::function<void()>;

class AnimatedOverlaySurface : public OverlaySurface {
  Q_OBJECT

public:
  ~AnimatedOverlaySurface() override;

  // Runs the animation back to 0, then calls the close callback.
  void runClosingSequence();

  [[nodiscard]] QWidget* content() const { return _content; }
  [[nodiscard]] animation::AnimationController& controller() const { return *_controller; }
  // The window's width when the layer opened (or last rebuilt).
  [[nodiscard]] qreal windowWidth() const { return _windowWidth; }

protected:
  AnimatedOverlaySurface(OverlayEntry& entry, CloseCallback close, QWidget* parent);

  // Takes `content` (may be null) in, lays it out and starts the opening
  // animation over `duration`. Called once, from the subclass's constructor.
  void open(QWidget* content, std::chrono::milliseconds duration);
  [[nodiscard]] const CloseCallback& closeCallback() const { return _close; }
  // Whether open() has set up the animation.
  [[nodiscard]] bool opened() const { return _controller != nullptr; }

  // Places the content; again whenever it asks for a new layout.
  virtual void layoutContent() = 0;
  // Shows the content at progress `t` of the animation.
  virtual void applyProgress(double t) = 0;
  // The entry rebuilt at an unchanged window width.
  virtual void rebuiltAtSameWidth() {}

  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void rebuild();

  QPointer<OverlayEntry> _entry;
  CloseCallback _close;
  qreal _windowWidth = 0;
  QPointer<QWidget> _content;
  std::unique_ptr<animation::AnimationController> _controller;
  bool _closing = false;
};

}  // namespace qorvi::overlay
