#include "error_guard/error_report.h"

#include "error_guard/error_guard_p.h"
#include "error_guard/traced_error.h"

#include <boost/stacktrace.hpp>
#include <sstream>

namespace qorvi {

namespace detail {

struct CapturedStack {
  boost::stacktrace::stacktrace frames;
};

std::shared_ptr<const CapturedStack> captureStack(int skip) {
  try {
    auto s = std::make_shared<CapturedStack>();
    // +1 for this function; frames stay addresses until someone formats them.
    s->frames = boost::stacktrace::stacktrace(static_cast<std::size_t>(skip) + 1, 128);
    return s;
  } catch (...) {
    return {};
  }
}

}  // namespace detail

TracedError::TracedError(const std::string& what)
    : std::runtime_error(what), _stack(detail::captureStack(1)) {}

ErrorReport::ErrorReport(QString windowFlag, QString message, QString typeName, QDateTime time,
                         std::shared_ptr<const detail::CapturedStack> stack)
    : _windowFlag(std::move(windowFlag)),
      _message(std::move(message)),
      _typeName(std::move(typeName)),
      _time(std::move(time)),
      _stack(std::move(stack)) {}

bool ErrorReport::hasStackTrace() const noexcept { return _stack && !_stack->frames.empty(); }

QString ErrorReport::stackTrace() const {
  if (!hasStackTrace()) {
    return {};
  }
  QString out;
  std::size_t i = 0;
  for (const auto& frame : _stack->frames) {
    std::ostringstream line;
    line << '#' << i++ << ' ' << frame;
    out += QString::fromStdString(line.str());
    out += QLatin1Char('\n');
  }
  return out;
}

QString ErrorReport::format() const {
  QString out = QStringLiteral("%1: %2\nwindow: %3\ntime: %4\n")
                    .arg(_typeName, _message, _windowFlag, _time.toString(Qt::ISODateWithMs));
  const QString stack = stackTrace();
  if (!stack.isEmpty()) {
    out += QStringLiteral("stack:\n") + stack;
  }
  return out;
}

}  // namespace qorvi
