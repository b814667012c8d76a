#include "app/root/startup/startup_step.h"

#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "error_guard/error_guard.h"

#include <exception>
#include <memory>

namespace qorvi::startup {

namespace {

QString messageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

// A started step: its end is seen by the probe, its failure goes to the guard.
QCoro::Task<void> runStarted(StartupStep step, std::shared_ptr<const StepProbe> probe,
                             std::shared_ptr<const FailureLog> log) {
  try {
    QCoro::Task<void> running = step.run();
    co_await std::move(running);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    if (*probe) (*probe)(step, StepEvent::failed);
    if (*log) (*log)(StepFailure{step.number, step.name, messageOf(error)}, StepKind::started);
    app_core::QORVLog::warning(QStringLiteral("start-up step %1 (%2) failed: %3")
                                   .arg(step.number)
                                   .arg(step.name, messageOf(error)));
    ErrorGuard::instance().report(error);
    co_return;
  }
  if (*probe) (*probe)(step, StepEvent::end);
}

}  // namespace

QCoro::Task<std::optional<StepFailure>> runSteps(const StepTable& steps, StepProbe probe, FailureLog log) {
  auto shared = std::make_shared<const StepProbe>(std::move(probe));
  auto failures = std::make_shared<const FailureLog>(std::move(log));
  for (const StartupStep& step : steps) {
    if (*shared) (*shared)(step, StepEvent::begin);
    if (step.kind == StepKind::started) {
      async::spawn(runStarted(step, shared, failures));
      continue;
    }
    std::exception_ptr error;
    try {
      QCoro::Task<void> running = step.run();
      co_await std::move(running);
    } catch (...) {
      error = std::current_exception();
    }
    if (error) {
      if (*shared) (*shared)(step, StepEvent::failed);
      StepFailure failure{step.number, step.name, messageOf(error)};
      if (*failures) (*failures)(failure, StepKind::done);
      app_core::QORVLog::warning(
          QStringLiteral("start-up stopped at step %1 (%2): %3").arg(step.number).arg(step.name, failure.message));
      ErrorGuard::instance().report(error);
      co_return failure;
    }
    if (*shared) (*shared)(step, StepEvent::end);
  }
  co_return std::nullopt;
}

}  // namespace qorvi::startup
