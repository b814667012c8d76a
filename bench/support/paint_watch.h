// Notes the end of every paint of a widget or of one under it: the paint is
// delivered from inside the filter, so the callback runs after it is done.
// The pick-to-frame benchmarks end their figure in such a call.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace qorvi::bench {

class PaintWatch final : public QObject {
public:
  PaintWatch(QWidget* root, std::function<void()> onPainted) : _root(root), _onPainted(std::move(onPainted)) {
    qApp->installEventFilter(this);
  }
  ~PaintWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (_inside || event->type() != QEvent::Paint) return false;
    auto* w = qobject_cast<QWidget*>(object);
    if (!w || (w != _root && !_root->isAncestorOf(w))) return false;
    _inside = true;
    QCoreApplication::sendEvent(object, event);
    _inside = false;
    _onPainted();
    return true;
  }

private:
  QWidget* _root;
  std::function<void()> _onPainted;
  bool _inside = false;
};

}  // namespace qorvi::bench
