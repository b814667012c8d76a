#include "async/delay.h"

namespace qorvi::async {

QCoro::Task<void> delay(std::chrono::milliseconds duration, clock::Clock& clock) {
  Completer<void> done;
  auto future = done.future();
  clock::Timer timer = clock.singleShot(duration, [done] { done.complete(); });
  co_await future;
}

}  // namespace qorvi::async
