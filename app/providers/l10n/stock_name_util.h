// The name a screen shows for a security: the broker's per-language name
// table first; callers fall back to the name their record carries.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace qorvi::l10n::StockNameUtil {

// The table's name of `code` in the application's locale, through the
// provider offered to `context` (none without one or without a name). With
// `listen` the context repaints when the names change.
[[nodiscard]] std::optional<QString> displayName(const QString& code, QWidget* context, bool listen = true);

}  // namespace qorvi::l10n::StockNameUtil
