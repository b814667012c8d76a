#include "app/core/utils/string_util.h"

#include "app_core/log/qorv_log.h"

namespace qorvi::core {

QString StringUtil::endSubstring(const QString& text) { return text.size() > 3 ? text.right(4) : text; }

QString StringUtil::ifEmpty(const QString& text) { return text.isEmpty() ? QStringLiteral("--") : text; }

std::optional<Json> StringUtil::safeConvertToJson(const QString& text) {
  auto decoded = json::parse(text.toUtf8());
  if (decoded && decoded->is_object()) return std::move(*decoded);
  // The text is the server's: only a development build's log may show it.
  app_core::QORVLog::debug(QStringLiteral("[") + text + QStringLiteral("] is not a json string."));
  return std::nullopt;
}

}  // namespace qorvi::core
