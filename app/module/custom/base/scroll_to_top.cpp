#include "app/module/custom/base/scroll_to_top.h"

#include "async/completer.h"

#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>

namespace qorvi::module::custom {

QCoro::Task<void> scrollAreaToTop(QScrollArea* area, QPointer<QPropertyAnimation>& running) {
  QScrollBar* bar = area->verticalScrollBar();
  if (running) running->stop();
  if (bar->value() == 0) co_return;
  auto* glide = new QPropertyAnimation(bar, "value", area);
  glide->setDuration(int(kScrollToTopDuration.count()));
  glide->setEasingCurve(QEasingCurve::Linear);
  glide->setEndValue(0);
  running = glide;
  // Finished, or stopped by the next scroll: either way it is destroyed.
  const async::Completer<void> done;
  QObject::connect(glide, &QObject::destroyed, [done] { done.complete(); });
  glide->start(QAbstractAnimation::DeleteWhenStopped);
  co_await done.future();
}

}  // namespace qorvi::module::custom
