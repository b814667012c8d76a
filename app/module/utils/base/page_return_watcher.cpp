#include "app/module/utils/base/page_return_watcher.h"

#include "app/core/controller/app_controller.h"
#include "app_lifecycle/app_lifecycle.h"
#include "navigator/route.h"

#include <QEvent>
#include <QTimer>

namespace qorvi::module {

PageReturnWatcher::PageReturnWatcher(QWidget* page, std::function<void()> refresh)
    : QObject(page), _page(page), _refresh(std::move(refresh)) {
  page->installEventFilter(this);
  QPointer<PageReturnWatcher> self(this);
  // Only a return to the foreground after the page was shown counts: the
  // application's own start-up activation is not one, and observers also
  // hear a state repeated.
  _lifecycleHandle = app_lifecycle::AppLifecycle::shared().addObserver([self](app_lifecycle::AppLifecycleState state) {
    if (!self || !self->_shown) return;
    if (state != app_lifecycle::AppLifecycleState::resumed) {
      self->_away = true;
    } else if (self->_away) {
      self->_away = false;
      self->schedule();
    }
  });
}

PageReturnWatcher::~PageReturnWatcher() {
  app_lifecycle::AppLifecycle::shared().removeObserver(_lifecycleHandle);
  if (_subscribed) {
    if (auto* app = controller::AppController::instance()) app->appRouter().unsubscribe(this);
  }
}

bool PageReturnWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _page && event->type() == QEvent::Show) _shown = true;
  if (watched == _page && event->type() == QEvent::Show && !_subscribed) {
    auto* app = controller::AppController::instance();
    navigator::Route* route = navigator::Route::of(_page);
    if (app && route) {
      _subscribed = true;
      app->appRouter().subscribe(this, route->shared_from_this());
    }
  }
  return QObject::eventFilter(watched, event);
}

void PageReturnWatcher::schedule() {
  if (_pending) return;
  _pending = true;
  QPointer<PageReturnWatcher> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->_pending = false;
    if (self->_page && self->_refresh) self->_refresh();
  });
}

}  // namespace qorvi::module
