// The process's last line of defence: whatever escapes an event handler, a
// spawned task or a callback ends up here and goes to the registered reporter.
// Reports raised before a reporter exists are kept and handed over in order.
#pragma once

#include "error_guard/error_report.h"

#include <QString>
#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace qorvi {

class ErrorGuard final {
public:
  using Reporter = std::function<void(const ErrorReport&)>;

  // Reports kept while no reporter is registered; beyond this they are counted.
  static constexpr std::size_t kMaxBuffered = 200;

  ErrorGuard();
  ~ErrorGuard();
  ErrorGuard(const ErrorGuard&) = delete;
  ErrorGuard& operator=(const ErrorGuard&) = delete;

  // The guard of this process, created on first use.
  [[nodiscard]] static ErrorGuard& instance();

  // Set once at entry: "main" or the sub-window's kind. A later, different
  // value is refused (and reported) so the window context cannot drift.
  void setWindowFlag(const QString& flag);
  [[nodiscard]] QString windowFlag() const;
  [[nodiscard]] bool inMainWindow() const;

  // Hands over the buffered reports in order, then every later one.
  void setReporter(Reporter reporter);
  // Back to buffering (a reporter going away, tests).
  void clearReporter();
  [[nodiscard]] std::size_t bufferedCount() const;

  // Reports the exception being handled (call inside a catch block: the stack
  // trace is taken here).
  void reportCurrent() noexcept;
  void report(std::exception_ptr error) noexcept;
  // Failures that are not C++ exceptions (a fatal log message, a signal).
  void reportMessage(const QString& typeName, const QString& message) noexcept;

  // Runs fn; anything it throws is reported and swallowed.
  template <class F>
  void run(F&& fn) noexcept {
    try {
      std::forward<F>(fn)();
    } catch (...) {
      reportCurrent();
    }
  }

  // A callable that runs fn through this guard (for signal handlers, callbacks).
  template <class F>
  [[nodiscard]] auto guarded(F fn) {
    // Constrained, so Qt's connect() can find how many signal arguments it takes.
    return [this, fn = std::move(fn)](auto&&... args) mutable noexcept
             requires std::invocable<F&, decltype(args)...>
    {
      run([&] { (void)fn(std::forward<decltype(args)>(args)...); });
    };
  }

  // std::set_terminate: report what is known, then abort. Idempotent.
  void installTerminateHandler();
  // qFatal messages are reported before Qt aborts; earlier handlers still run.
  void installMessageHandler();

private:
  void deliver(ErrorReport report) noexcept;

  struct Private;
  std::unique_ptr<Private> d;
};

// For C callbacks and the launcher's notify() override: hands an exception to
// the process guard. Never throws.
void reportUncaught(std::exception_ptr error) noexcept;

}  // namespace qorvi
