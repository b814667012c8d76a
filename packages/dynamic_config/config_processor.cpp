#include "dynamic_config/config_processor.h"

#include "dynamic_config/config_disk_cache_manager.h"
#include "dynamic_config/dynamic_config_manager.h"

#include "clock/clock.h"

namespace qorvi::dynamic_config {

namespace {

[[nodiscard]] bool isNonEmptyContainer(const Json& value) {
  return (value.is_object() || value.is_array()) && !value.empty();
}

}  // namespace

ConfigProcessorBase::ConfigProcessorBase(QString configCode, Json defaultData)
    : _configCode(std::move(configCode)), _defaultData(std::move(defaultData)) {}

ConfigProcessorBase::~ConfigProcessorBase() = default;

void ConfigProcessorBase::initData(const QString& cacheKey, const std::optional<DynamicSettings>& settings) {
  const QString text = _manager ? _manager->diskCache().get(cacheKey) : QString();
  if (text.isEmpty()) {
    processData(std::nullopt);
    return;
  }
  const std::optional<Json> decoded = json::parse(text.toUtf8());
  if (!decoded || !decoded->is_object()) {
    processData(std::nullopt);
    return;
  }
  const ConfigCacheModel entry = ConfigCacheModel::fromJson(*decoded);
  if (!isCacheValid(entry, settings)) {
    reportCacheEvent(QStringLiteral("dynamic_cache_data_invalid"), QStringLiteral("动态配置缓存数据失效"), entry);
    processData(std::nullopt);
    return;
  }
  if (entry.content.isEmpty()) {
    processData(std::nullopt);
    return;
  }
  const std::optional<Json> content = json::parse(entry.content.toUtf8());
  if (!content) {
    processData(std::nullopt);
    return;
  }
  processData(content);
  reportCacheEvent(QStringLiteral("dynamic_cache_data_valid"), QStringLiteral("动态配置缓存数据使用"), entry);
}

bool ConfigProcessorBase::isCacheValid(const ConfigCacheModel& entry,
                                       const std::optional<DynamicSettings>& settings) const {
  if (!settings || entry.appBuildNumber.isEmpty() || entry.appBuildNumber != settings->appBuildNumber) return false;
  const qint64 now = _manager ? _manager->clock().msSinceEpoch() : clock::defaultClock().msSinceEpoch();
  // An entry stamped in the future counts as fresh.
  return now - entry.timeStamp <= kCacheValidityMs;
}

void ConfigProcessorBase::reportCacheEvent(const QString& name, const QString& description,
                                           const ConfigCacheModel& entry) const {
  if (!_manager) return;
  _manager->report(name, description,
                   Json{{"configCode", json::str(_configCode)},
                        {"configType", std::to_string(configType())},
                        {"cacheVersion", json::str(entry.appBuildNumber)},
                        {"cacheTime", std::to_string(entry.timeStamp)},
                        {"cacheContent", json::str(entry.content)}});
}

void ConfigProcessorBase::processData(const std::optional<Json>& content) {
  // A running preview keeps its value over a refresh; its end reads the cache again.
  if (_manager && _manager->isPreviewing(_configCode)) return;
  if (content && isNonEmptyContainer(*content) && processSuccessConfig(*content)) {
    notifyListeners();
    return;
  }
  if (processSuccessConfig(_defaultData)) notifyListeners();
}

Expected<void, QString> ConfigProcessorBase::processDataToCache(const QString& cacheKey, const ConfigBaseModel& record,
                                                                const std::optional<DynamicSettings>& settings) {
  // Decoded before it is cached: content that cannot be read must not replace
  // a good entry, nor be found again at the next start.
  const std::optional<Json> content = json::parse(record.defaultConfigContent.toUtf8());
  if (!content) {
    return QStringLiteral("FormatException: defaultConfigContent of %1 is not JSON").arg(_configCode);
  }
  ConfigCacheModel entry;
  entry.content = record.defaultConfigContent;
  entry.appBuildNumber = settings ? settings->appBuildNumber : QString();
  entry.timeStamp = _manager ? _manager->clock().msSinceEpoch() : clock::defaultClock().msSinceEpoch();
  if (_manager) _manager->diskCache().save(cacheKey, json::toQString(entry.toJson()));
  processData(content);
  return {};
}

void ConfigProcessorBase::runPreviewListeners() {
  // A copy: a listener may add another.
  const std::vector<std::function<void()>> listeners = _previewListeners;
  for (const auto& listener : listeners) {
    if (listener) listener();
  }
}

Expected<Json, QString> previewContent(const Json& message) {
  if (!message.is_object()) return QStringLiteral("preview message is not an object");
  const ConfigBaseModel record = ConfigBaseModel::fromJson(message);
  std::optional<Json> content = json::parse(record.defaultConfigContent.toUtf8());
  if (!content) return QStringLiteral("FormatException: defaultConfigContent is not JSON");
  return std::move(*content);
}

}  // namespace qorvi::dynamic_config
