#include "app/core/window/screen_adapter.h"

#include "state/provider_scope.h"

#include <QEvent>
#include <QWidget>

namespace qorvi::core {

ScreenAdapter::ScreenAdapter(QWidget* root) : state::ChangeNotifier(root), _root(root) {
  // The root may be re-parented into its window after it is made: the
  // window is looked up again whenever the root is shown or moved.
  root->installEventFilter(this);
  follow(root->window());
}

ScreenAdapter* ScreenAdapter::of(const QWidget* widget) { return state::maybeRead<ScreenAdapter>(widget); }

void ScreenAdapter::follow(QWidget* window) {
  if (window == _window) return;
  if (_window && _window != _root) _window->removeEventFilter(this);
  _window = window;
  if (_window && _window != _root) _window->installEventFilter(this);
  measure();
}

bool ScreenAdapter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
      if (watched == _root) follow(_root->window());
      break;
    case QEvent::Resize:
      if (watched == _window) measure();
      break;
    default:
      break;
  }
  return state::ChangeNotifier::eventFilter(watched, event);
}

void ScreenAdapter::measure() {
  if (!_window || _window->width() <= 0 || _window->height() <= 0) return;
  const double width = double(_window->width()) / kDesignSize.width();
  const double height = double(_window->height()) / kDesignSize.height();
  const bool widthChanged = width != _scaleWidth;
  _scaleWidth = width;
  _scaleHeight = height;
  // Only the width scales sizes: a height change rebuilds nothing.
  if (widthChanged) notifyListeners();
}

}  // namespace qorvi::core
