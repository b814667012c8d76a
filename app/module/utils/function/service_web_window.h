// The broker's service pages each open in a small web window of their own:
// fixed size, never resized by the user. The page may rename the window only
// where the opener allows it.
#pragma once

#include <QCoro/QCoroTask>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

namespace qorvi::module::function {

inline constexpr QSizeF kServiceWindowSize{375, 700};
// The statements and rollover pages are a little taller.
inline constexpr QSizeF kRecordWindowSize{375, 728};

struct ServiceWindowSpec {
  QSizeF size = kServiceWindowSize;
  QString url;
  QString tag;
  QString title;
  // Unset: the web window's default.
  std::optional<bool> canChangeTitle;
  std::function<void()> onClose;
};

// Creates and opens the window; fails with the browser's creation error.
QCoro::Task<void> openServiceWindow(ServiceWindowSpec spec);

// `value` as one query value: "&", "=", "#", "/" and the rest cannot start
// another parameter or path.
[[nodiscard]] QString queryValue(const QString& value);

}  // namespace qorvi::module::function
