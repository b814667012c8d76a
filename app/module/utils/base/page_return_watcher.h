// Runs a list page's refresh when the user comes back to it: the application
// returning to the foreground, or a page pushed above it being popped. The
// refresh runs after the event that caused it has been handled (never inside
// a frame being built) and not at all once the page is gone.
#pragma once

#include "navigator/route_observer.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::module {

class PageReturnWatcher final : public QObject, public navigator::RouteAware {
  Q_OBJECT

public:
  // Owned by `page`; starts listening to its route once the page is shown.
  PageReturnWatcher(QWidget* page, std::function<void()> refresh);
  ~PageReturnWatcher() override;

  void didPopNext() override { schedule(); }
  // What the route and lifecycle hooks do; public for the tests.
  void schedule();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QPointer<QWidget> _page;
  std::function<void()> _refresh;
  int _lifecycleHandle = 0;
  bool _shown = false;
  bool _away = false;
  bool _subscribed = false;
  bool _pending = false;
};

}  // namespace qorvi::module
