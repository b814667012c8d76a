#include "dynamic_config/markdown_processor.h"

#include "app_core/log/qorv_log.h"

namespace qorvi::dynamic_config {

using app_core::QORVLog;

bool MarkDownProcessor::processSuccessConfig(const Json& content) {
  Expected<MarkDownModel, QString> model = MarkDownModel::fromJson(content);
  if (!model) return false;
  _data = std::move(model).value();
  return true;
}

bool MarkDownProcessor::previewConfig(const Json& message) {
  Expected<Json, QString> content = previewContent(message);
  Expected<MarkDownModel, QString> model =
      content ? MarkDownModel::fromJson(*content) : Expected<MarkDownModel, QString>(content.error());
  if (!model) {
    QORVLog::debug(QStringLiteral("e:") + model.error());
    return false;
  }
  _data = std::move(model).value();
  notifyListeners();
  return true;
}

}  // namespace qorvi::dynamic_config
