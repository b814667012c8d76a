#include "dynamic_config/switch_processor.h"

#include "safe_convert/map_extensions.h"

namespace qorvi::dynamic_config {

std::optional<bool> SwitchProcessor::readStatus(const Json& content) {
  if (!content.is_object()) return std::nullopt;
  // The text form: "1" and 1 switch on; true reads "true" and stays off.
  return safe_convert::getStringOrNull(content, "status") == QStringLiteral("1");
}

bool SwitchProcessor::processSuccessConfig(const Json& content) {
  const std::optional<bool> on = readStatus(content);
  if (!on) return false;
  _data = *on;
  return true;
}

bool SwitchProcessor::previewConfig(const Json& message) {
  const Expected<Json, QString> content = previewContent(message);
  if (!content) return false;
  const std::optional<bool> on = readStatus(*content);
  if (!on) return false;
  _data = *on;
  notifyListeners();
  return true;
}

}  // namespace qorvi::dynamic_config
