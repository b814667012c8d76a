// Notes the end of every paint of a widget or of one under it: the paint is
// delivered from inside the filter, so the callback runs after it is done.
// The pick-to-frame benchmarks end their figure in such a call. The timed form
// also reports each frame of the widget's window (the repaint pass the paints
// belong to) with its duration.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace qorvi::bench {

class PaintWatch final : public QObject {
public:
  PaintWatch(QWidget* root, std::function<void()> onPainted)
      : PaintWatch(root, [f = std::move(onPainted)](double, bool) { f(); }, false) {}
  // `onPainted(ms, frame)`: frame is true for the end of a whole repaint pass.
  PaintWatch(QWidget* root, std::function<void(double ms, bool frame)> onPainted, bool frames = true)
      : _root(root), _onPainted(std::move(onPainted)), _frames(frames) {
    qApp->installEventFilter(this);
  }
  ~PaintWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* object, QEvent* event) override {
    const bool frame = _frames && event->type() == QEvent::UpdateRequest && object == _root->window();
    if (!frame && event->type() != QEvent::Paint) return false;
    bool& inside = frame ? _insideFrame : _insidePaint;
    if (inside) return false;
    auto* w = qobject_cast<QWidget*>(object);
    if (!frame && (!w || (w != _root && !_root->isAncestorOf(w)))) return false;
    inside = true;
    QElapsedTimer t;
    t.start();
    QCoreApplication::sendEvent(object, event);
    inside = false;
    _onPainted(double(t.nsecsElapsed()) / 1e6, frame);
    return true;
  }

private:
  QWidget* _root;
  std::function<void(double, bool)> _onPainted;
  bool _frames;
  bool _insidePaint = false;
  bool _insideFrame = false;
};

}  // namespace qorvi::bench
