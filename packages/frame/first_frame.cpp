#include "frame/first_frame.h"

#include "frame/frame_phase.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace qorvi::frame {

namespace {

// Watches its widget (its parent) until the first frame, then hands the
// callback to the post-frame queue and goes.
class FirstFrameWatcher final : public QObject {
public:
  FirstFrameWatcher(QWidget* widget, std::function<void()> callback)
      : QObject(widget), _widget(widget), _callback(std::move(callback)) {
    widget->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == _widget && !_fired) {
      const bool painted = event->type() == QEvent::Paint;
      const bool shownEmpty = event->type() == QEvent::Show && _widget->rect().isEmpty();
      if (painted || shownEmpty) fire();
    }
    return false;
  }

private:
  void fire() {
    _fired = true;
    _widget->removeEventFilter(this);
    QPointer<QWidget> widget = _widget;
    addPostFrameCallback([widget, callback = std::move(_callback)] {
      if (widget) callback();
    });
    deleteLater();
  }

  QWidget* _widget;
  std::function<void()> _callback;
  bool _fired = false;
};

}  // namespace

void afterFirstFrame(QWidget* widget, std::function<void()> callback) {
  Q_ASSERT(widget);
  if (widget->isVisible() && widget->rect().isEmpty()) {
    QPointer<QWidget> guard = widget;
    addPostFrameCallback([guard, callback = std::move(callback)] {
      if (guard) callback();
    });
    return;
  }
  new FirstFrameWatcher(widget, std::move(callback));
  // Already on screen: no paint may be due, so ask for one.
  if (widget->isVisible()) widget->update();
}

}  // namespace qorvi::frame
