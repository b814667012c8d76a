#include "app/module/custom/base/front_card_watch.h"

#include "app/widgets/watchers/visibility_builder.h"
#include "ccview/cc_view_container.h"

#include <QEvent>
#include <QWidget>

namespace qorvi::module::custom {

FrontCardWatch::FrontCardWatch(QWidget* body, std::function<void()> changed)
    : QObject(body), _body(body), _changed(std::move(changed)) {
  body->installEventFilter(this);
}

bool FrontCardWatch::hotKeysLive() const {
  return _body->isVisible() && _body->window() && _body->window()->isVisible() &&
         (!_visibility || _visibility->visible()) && ccview::CCViewContainer::isFocused(_body);
}

void FrontCardWatch::watchFrame() {
  ccview::CCViewContainer* frame = ccview::CCViewContainer::of(_body);
  if (!frame || frame == _frame) return;
  _frame = frame;
  connect(frame, &ccview::CCViewContainer::focusChanged, this, [this](bool) { _changed(); });
}

bool FrontCardWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _body) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ParentChange || type == QEvent::Show) watchFrame();
    if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::ParentChange) _changed();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qorvi::module::custom
