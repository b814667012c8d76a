// Work that would hold the UI thread for milliseconds (reading a long answer,
// copying thousands of bars, writing a large document as text) runs on the
// global thread pool; the awaiting coroutine resumes on the UI thread with
// the result.
//
// The pool owns nothing when it is done: the work, its captures and its
// result travel back to the UI thread and are destroyed there, and the
// completer is only ever completed there, so no waiter resumes on the pool.
// As after any await, the caller checks that its owner still lives.
#pragma once

#include "async/completer.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace qorvi::async {

// Awaiting the future gives the work's result (shared, so it is not copied)
// or rethrows what the work threw.
template <class Work>
[[nodiscard]] SharedFuture<std::shared_ptr<std::invoke_result_t<Work&>>> onThreadPool(Work work) {
  using Result = std::invoke_result_t<Work&>;
  Completer<std::shared_ptr<Result>> done;
  auto future = done.future();
  struct Job {
    Work work;
    std::shared_ptr<Result> result;
    std::exception_ptr error;
    void run() {
      try {
        result = std::make_shared<Result>(work());
      } catch (...) {
        error = std::current_exception();
      }
    }
    void finish(const Completer<std::shared_ptr<Result>>& done) {
      if (error) {
        done.completeError(error);
      } else {
        done.complete(std::move(result));
      }
    }
  };
  auto job = std::make_shared<Job>(Job{std::move(work), nullptr, nullptr});
  QObject* home = QCoreApplication::instance();
  if (home == nullptr) {
    job->run();
    job->finish(done);
    return future;
  }
  QThreadPool::globalInstance()->start([job, done, home]() mutable {
    job->run();
    // Hand everything over; this thread keeps no reference.
    QMetaObject::invokeMethod(
        home, [job = std::move(job), done = std::move(done)] { job->finish(done); }, Qt::QueuedConnection);
  });
  return future;
}

}  // namespace qorvi::async
