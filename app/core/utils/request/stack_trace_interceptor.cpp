#include "app/core/utils/request/stack_trace_interceptor.h"

#include <boost/stacktrace.hpp>

#include <memory>
#include <vector>

namespace qorvi::core {

namespace {

constexpr std::size_t kFirstKept = 3;
constexpr std::size_t kFramesTaken = 13;  // frames 0..12

}  // namespace

QCoro::Task<app_core::request::RequestStep> StackTraceInterceptor::onRequest(
    app_core::request::RequestOptions options) {
  try {
    // Raw addresses only: naming frames costs far more than taking them.
    const boost::stacktrace::stacktrace trace(0, kFramesTaken);
    auto frames = std::make_shared<std::vector<std::uintptr_t>>();
    for (std::size_t i = kFirstKept; i < trace.size(); ++i) {
      frames->push_back(reinterpret_cast<std::uintptr_t>(trace[i].address()));
    }
    options.internals.stackFrames = std::move(frames);
  } catch (...) {
    // The excerpt is a diagnostic: never a reason to fail the request.
  }
  co_return next(std::move(options));
}

QString StackTraceInterceptor::stackText(const app_core::request::RequestOptions& options) {
  if (!options.internals.stackFrames) {
    return {};
  }
  return stackText(*options.internals.stackFrames);
}

QString StackTraceInterceptor::stackText(const std::vector<std::uintptr_t>& frames) {
  QString text;
  std::size_t number = kFirstKept;
  for (std::uintptr_t address : frames) {
    const boost::stacktrace::frame frame(reinterpret_cast<boost::stacktrace::frame::native_frame_ptr_t>(address));
    text += QStringLiteral("%1# %2").arg(number++).arg(QString::fromStdString(boost::stacktrace::to_string(frame)));
    text += u'\n';
  }
  return text;
}

std::optional<QString> parseStackString(const QString& stack) {
  try {
    const QStringList pieces = stack.split(u'#');
    const QStringList kept = pieces.mid(0, 14);
    if (kept.size() <= 4) {
      return QString();
    }
    return kept.mid(4).join(QString());
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace qorvi::core
