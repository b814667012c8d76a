#include "app/module/utils/ipo/after_login_flow.h"

namespace qorvi::module {

namespace {

AfterLoginFlow::Wait& bound() {
  static AfterLoginFlow::Wait wait;
  return wait;
}

}  // namespace

void AfterLoginFlow::bind(Wait wait) { bound() = std::move(wait); }

bool AfterLoginFlow::isBound() { return static_cast<bool>(bound()); }

QCoro::Task<void> AfterLoginFlow::wait() {
  // A copy: the binding may change while this waits.
  const Wait wait = bound();
  if (!wait) co_return;
  QCoro::Task<void> flow = wait();
  co_await std::move(flow);
}

}  // namespace qorvi::module
