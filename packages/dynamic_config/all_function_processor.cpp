#include "dynamic_config/all_function_processor.h"

#include "app_core/log/qorv_log.h"

namespace qorvi::dynamic_config {

using app_core::QORVLog;

Expected<std::vector<TradeEntryNew>, QString> AllFunctionProcessor::readList(const Json& content) {
  if (!content.is_array()) return QStringLiteral("content is not a list");
  std::vector<TradeEntryNew> groups;
  for (const Json& element : content) {
    Expected<TradeEntryNew, QString> group = TradeEntryNew::fromJson(element);
    if (!group) return group.error();
    groups.push_back(std::move(group).value());
  }
  return groups;
}

bool AllFunctionProcessor::processSuccessConfig(const Json& content) {
  Expected<std::vector<TradeEntryNew>, QString> groups = readList(content);
  if (!groups) {
    QORVLog::debug(QStringLiteral("--->>> processSuccessConfig error:") + groups.error());
    return false;
  }
  _data = std::move(groups).value();
  return true;
}

bool AllFunctionProcessor::previewConfig(const Json& message) {
  Expected<Json, QString> content = previewContent(message);
  Expected<std::vector<TradeEntryNew>, QString> groups =
      content ? readList(*content) : Expected<std::vector<TradeEntryNew>, QString>(content.error());
  if (!groups) {
    QORVLog::debug(QStringLiteral("e:") + groups.error());
    return false;
  }
  _data = std::move(groups).value();
  notifyListeners();
  return true;
}

}  // namespace qorvi::dynamic_config
