#include "error_guard/error_guard.h"

#include "error_guard/error_guard_p.h"
#include "error_guard/traced_error.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <deque>
#include <mutex>
#include <typeinfo>

namespace qorvi {

namespace detail {

namespace {

QString demangle(const char* name) {
  if (!name) {
    return QStringLiteral("unknown");
  }
  int status = 0;
  char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  QString result = QString::fromLatin1(status == 0 && out ? out : name);
  std::free(out);
  return result;
}

}  // namespace

ExceptionFacts describe(const std::exception_ptr& error) {
  ExceptionFacts facts;
  if (!error) {
    facts.typeName = QStringLiteral("unknown");
    return facts;
  }
  const std::type_info* type = error.__cxa_exception_type();
  facts.typeName = demangle(type ? type->name() : nullptr);
  try {
    std::rethrow_exception(error);
  } catch (const TracedError& e) {
    facts.message = QString::fromUtf8(e.what());
    facts.thrownStack = e.stack();
  } catch (const std::exception& e) {
    facts.message = QString::fromUtf8(e.what());
  } catch (const QString& s) {
    facts.message = s;
  } catch (const char* s) {
    facts.message = QString::fromUtf8(s);
  } catch (...) {
    // Nothing readable in it; the type name has to do.
  }
  if (!facts.thrownStack) {
    facts.thrownStack = thrownStack(error);
  }
  return facts;
}

}  // namespace detail

struct ErrorGuard::Private {
  mutable std::mutex mutex;
  QString windowFlag;
  bool windowFlagSet = false;
  Reporter reporter;
  std::deque<ErrorReport> queue;  // buffer while no reporter; also the hand-over queue
  std::size_t dropped = 0;
  bool delivering = false;
  bool drainPosted = false;
  std::unique_ptr<QObject> context = std::make_unique<QObject>();
};

namespace {

std::atomic<ErrorGuard*> g_terminateGuard{nullptr};
std::terminate_handler g_previousTerminate = nullptr;
QtMessageHandler g_previousMessageHandler = nullptr;
std::atomic<ErrorGuard*> g_messageGuard{nullptr};

void writeToStderr(const ErrorReport& report) {
  const QByteArray text = report.format().toUtf8();
  std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
  std::fflush(stderr);
}

}  // namespace

ErrorGuard::ErrorGuard() : d(std::make_unique<Private>()) {
  // Reports from workers are handed to the application's thread.
  if (auto* app = QCoreApplication::instance(); app && d->context->thread() != app->thread()) {
    d->context->moveToThread(app->thread());
  }
}

ErrorGuard::~ErrorGuard() {
  ErrorGuard* self = this;
  g_terminateGuard.compare_exchange_strong(self, nullptr);
  self = this;
  g_messageGuard.compare_exchange_strong(self, nullptr);
}

ErrorGuard& ErrorGuard::instance() {
  // Never destroyed: errors can still arrive while statics are torn down.
  static ErrorGuard* guard = new ErrorGuard;
  return *guard;
}

void ErrorGuard::setWindowFlag(const QString& flag) {
  std::unique_lock lock(d->mutex);
  if (d->windowFlagSet) {
    if (d->windowFlag == flag) {
      return;
    }
    const QString old = d->windowFlag;
    lock.unlock();
    reportMessage(QStringLiteral("WindowFlagError"),
                  QStringLiteral("window flag already set to \"%1\"; refused \"%2\"").arg(old, flag));
    return;
  }
  d->windowFlag = flag;
  d->windowFlagSet = true;
}

QString ErrorGuard::windowFlag() const {
  std::lock_guard lock(d->mutex);
  return d->windowFlag;
}

bool ErrorGuard::inMainWindow() const { return windowFlag() == QLatin1String("main"); }

void ErrorGuard::setReporter(Reporter reporter) {
  {
    std::lock_guard lock(d->mutex);
    d->reporter = std::move(reporter);
    if (d->dropped > 0 && d->reporter) {
      d->queue.emplace_back(d->windowFlag, QStringLiteral("%1 further errors were dropped before a reporter was registered").arg(d->dropped),
                            QStringLiteral("ErrorGuardOverflow"), QDateTime::currentDateTimeUtc(), nullptr);
      d->dropped = 0;
    }
  }
  deliver(ErrorReport());
}

void ErrorGuard::clearReporter() {
  std::lock_guard lock(d->mutex);
  d->reporter = nullptr;
}

std::size_t ErrorGuard::bufferedCount() const {
  std::lock_guard lock(d->mutex);
  return d->reporter ? 0 : d->queue.size();
}

void ErrorGuard::reportCurrent() noexcept {
  report(std::current_exception());
}

void ErrorGuard::report(std::exception_ptr error) noexcept {
  try {
    detail::ExceptionFacts facts = detail::describe(error);
    auto stack = facts.thrownStack ? facts.thrownStack : detail::captureStack(2);
    deliver(ErrorReport(windowFlag(), std::move(facts.message), std::move(facts.typeName),
                        QDateTime::currentDateTimeUtc(), std::move(stack)));
  } catch (...) {
    std::fputs("qorvi: failed to report an error\n", stderr);
  }
}

void ErrorGuard::reportMessage(const QString& typeName, const QString& message) noexcept {
  try {
    deliver(ErrorReport(windowFlag(), message, typeName, QDateTime::currentDateTimeUtc(), detail::captureStack(1)));
  } catch (...) {
    std::fputs("qorvi: failed to report an error\n", stderr);
  }
}

// An empty report (no type) only triggers a drain of what is queued.
void ErrorGuard::deliver(ErrorReport report) noexcept {
  std::unique_lock lock(d->mutex);
  if (!report.typeName().isEmpty()) {
    if (!d->reporter && d->queue.size() >= kMaxBuffered) {
      ++d->dropped;
      return;
    }
    d->queue.push_back(std::move(report));
  }
  if (!d->reporter || d->delivering || d->queue.empty()) {
    return;
  }
  // The reporter lives with the application: reports from other threads are
  // handed over to the guard's own thread.
  if (QThread::currentThread() != d->context->thread() && QCoreApplication::instance()) {
    if (!d->drainPosted) {
      d->drainPosted = true;
      QMetaObject::invokeMethod(
          d->context.get(),
          [this] {
            {
              std::lock_guard inner(d->mutex);
              d->drainPosted = false;
            }
            deliver(ErrorReport());
          },
          Qt::QueuedConnection);
    }
    return;
  }
  d->delivering = true;
  // Reports raised by the reporter itself join the queue and go out in turn.
  while (d->reporter && !d->queue.empty()) {
    ErrorReport next = std::move(d->queue.front());
    d->queue.pop_front();
    Reporter reporter = d->reporter;
    lock.unlock();
    try {
      reporter(next);
    } catch (...) {
      // A failing reporter cannot report itself; say so and carry on.
      std::fputs("qorvi: the error reporter threw\n", stderr);
    }
    lock.lock();
  }
  d->delivering = false;
}

void ErrorGuard::installTerminateHandler() {
  g_terminateGuard.store(this);
  std::terminate_handler current = std::get_terminate();
  static auto handler = [] {
    static std::atomic<bool> entered{false};
    if (!entered.exchange(true)) {
      if (ErrorGuard* guard = g_terminateGuard.load()) {
        std::exception_ptr error = std::current_exception();
        ErrorReport report;
        if (error) {
          detail::ExceptionFacts facts = detail::describe(error);
          report = ErrorReport(guard->windowFlag(), facts.message, facts.typeName, QDateTime::currentDateTimeUtc(),
                               facts.thrownStack ? facts.thrownStack : detail::captureStack(0));
        } else {
          report = ErrorReport(guard->windowFlag(), QStringLiteral("terminate called without an active exception"),
                               QStringLiteral("std::terminate"), QDateTime::currentDateTimeUtc(),
                               detail::captureStack(0));
        }
        writeToStderr(report);
        // The process ends here: hand it to the reporter on this very thread.
        Reporter reporter;
        {
          std::lock_guard lock(guard->d->mutex);
          reporter = guard->d->reporter;
        }
        if (reporter) {
          try {
            reporter(report);
          } catch (...) {
          }
        }
      }
    }
    std::abort();
  };
  if (current != +handler) {
    g_previousTerminate = current;
    std::set_terminate(+handler);
  }
}

void ErrorGuard::installMessageHandler() {
  ErrorGuard* previousGuard = g_messageGuard.exchange(this);
  if (previousGuard) {
    return;  // already installed; now reporting to this guard
  }
  g_previousMessageHandler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
    if (type == QtFatalMsg) {
      if (ErrorGuard* guard = g_messageGuard.load()) {
        guard->reportMessage(QStringLiteral("qFatal"), msg);
      }
    }
    if (g_previousMessageHandler) {
      g_previousMessageHandler(type, ctx, msg);
    } else {
      const QByteArray text = qFormatLogMessage(type, ctx, msg).toLocal8Bit() + '\n';
      std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
    }
  });
}

void reportUncaught(std::exception_ptr error) noexcept { ErrorGuard::instance().report(std::move(error)); }

}  // namespace qorvi
