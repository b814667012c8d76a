// One error as the reporter receives it. The stack is kept as raw frames and
// symbolised only when the report is formatted.
#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

namespace qorvi {

namespace detail {
struct CapturedStack;
}

class ErrorReport final {
public:
  ErrorReport() = default;
  ErrorReport(QString windowFlag, QString message, QString typeName, QDateTime time,
              std::shared_ptr<const detail::CapturedStack> stack);

  [[nodiscard]] const QString& windowFlag() const noexcept { return _windowFlag; }
  [[nodiscard]] const QString& message() const noexcept { return _message; }
  // Demangled, e.g. "std::runtime_error".
  [[nodiscard]] const QString& typeName() const noexcept { return _typeName; }
  [[nodiscard]] const QDateTime& time() const noexcept { return _time; }
  [[nodiscard]] bool hasStackTrace() const noexcept;
  // Symbolised frames, one per line ("#0 function at file:line"); empty when none.
  [[nodiscard]] QString stackTrace() const;
  // Type, message, window and stack in one text, for logs and uploads.
  [[nodiscard]] QString format() const;

private:
  QString _windowFlag;
  QString _message;
  QString _typeName;
  QDateTime _time;
  std::shared_ptr<const detail::CapturedStack> _stack;
};

}  // namespace qorvi
