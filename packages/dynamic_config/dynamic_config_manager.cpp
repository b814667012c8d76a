#include "dynamic_config/dynamic_config_manager.h"

#include "app_core/log/qorv_log.h"
#include "clock/clock.h"

#include <algorithm>

namespace qorvi::dynamic_config {

using app_core::QORVLog;

DynamicConfigManager& DynamicConfigManager::shared() {
  static DynamicConfigManager manager;
  return manager;
}

DynamicConfigManager::DynamicConfigManager(clock::Clock* clock) : _clock(clock) {}

DynamicConfigManager::~DynamicConfigManager() {
  _expiryListener.cancel();
  _expiryTimers.clear();
  for (auto& [code, processor] : _processors) processor->attach(nullptr);
}

clock::Clock& DynamicConfigManager::clock() const { return _clock ? *_clock : clock::defaultClock(); }

void DynamicConfigManager::registerProcessors(const QString& code, std::shared_ptr<ConfigProcessorBase> processor) {
  if (!processor) return;
  processor->attach(this);
  const auto it = std::find_if(_processors.begin(), _processors.end(), [&](const auto& p) { return p.first == code; });
  if (it != _processors.end()) {
    it->second->attach(nullptr);
    it->second = std::move(processor);
    return;
  }
  _processors.emplace_back(code, std::move(processor));
}

ConfigProcessorBase* DynamicConfigManager::getProcessor(const QString& code) const {
  for (const auto& [c, processor] : _processors) {
    if (c == code) return processor.get();
  }
  return nullptr;
}

QStringList DynamicConfigManager::codes() const {
  QStringList out;
  for (const auto& [code, processor] : _processors) out << code;
  return out;
}

bool DynamicConfigManager::init(const DynamicSettings& settings, EventReporter reporter,
                                const std::shared_ptr<storage::Store>& store) {
  _eventReporter = std::move(reporter);
  const bool opened = _diskCache.init(store);
  update(settings);
  const std::chrono::milliseconds delay = previewExpireDuration();
  _expiryListener = _previewSubject.stream().listen([this, delay](const QString& code) {
    std::erase_if(_expiryTimers, [](const clock::Timer& t) { return !t.active(); });
    _expiryTimers.push_back(clock().singleShot(delay, [this, code] { endPreview(code); }));
  });
  return opened;
}

void DynamicConfigManager::update(const DynamicSettings& settings) {
  _settings = settings;
  // A copy: a listener may register another processor.
  const auto processors = _processors;
  for (const auto& [code, processor] : processors) processor->initData(getCacheKey(code), _settings);
}

QString DynamicConfigManager::getCacheKey(const QString& code) const {
  return cacheKeyPrefix + u'_' + code + u'_' + (_settings ? _settings->cacheKeyFlag : QString());
}

bool DynamicConfigManager::processConfig(const Json& fullSet) {
  // A null or a list is no answer at all: taking it as "every item omitted"
  // would delete every cached entry.
  if (!fullSet.is_object()) {
    QORVLog::warning(QStringLiteral("dynamic config: full set is not an object, ignored"));
    return false;
  }
  const auto processors = _processors;
  _diskCache.batch([&] { applyFullSet(processors, fullSet); });
  return true;
}

void DynamicConfigManager::applyFullSet(const std::vector<std::pair<QString, std::shared_ptr<ConfigProcessorBase>>>& processors,
                                        const Json& fullSet) {
  for (const auto& [code, processor] : processors) {
    const auto it = fullSet.find(code.toStdString());
    if (it == fullSet.end()) {
      _diskCache.clearCache(getCacheKey(code));
      processor->processData(std::nullopt);
      report(QStringLiteral("dynamic_use_default_data"), QStringLiteral("动态配置使用兜底数据"),
             Json{{"configCode", json::str(code)},
                  {"configType", std::to_string(processor->configType())},
                  {"cacheKeyFlag", json::str(_settings ? _settings->cacheKeyFlag : QString())}});
      continue;
    }
    applyMember(code, *processor, *it);
  }
}

void DynamicConfigManager::applyMember(const QString& code, ConfigProcessorBase& processor, const Json& member) {
  const auto processError = [&](const QString& error) {
    report(QStringLiteral("dynamic_config_process_data_error"), QStringLiteral("动态配置数据解析异常"),
           Json{{"configCode", json::str(code)}, {"errorInfo", json::str(error)}});
  };
  if (!member.is_object()) {
    // The server lists the code but sends no record: its default, the entry kept.
    processor.processData(std::nullopt);
    processError(QStringLiteral("record of %1 is not an object").arg(code));
    return;
  }
  if (member.empty()) {
    processor.processData(std::nullopt);
    return;
  }
  const ConfigBaseModel record = ConfigBaseModel::fromJson(member);
  if (record.platform < 0 || record.configCode.isEmpty() || record.defaultConfigContent.isEmpty()) {
    processor.processData(std::nullopt);
    return;
  }
  const Expected<void, QString> applied = processor.processDataToCache(getCacheKey(code), record, _settings);
  if (!applied) processError(applied.error());
}

std::chrono::milliseconds DynamicConfigManager::previewExpireDuration() const {
  return _settings ? std::chrono::milliseconds(_settings->previewExpireDuration) : std::chrono::milliseconds(600000);
}

bool DynamicConfigManager::previewConfig(const QString& code, const Json& extras) {
  ConfigProcessorBase* processor = getProcessor(code);
  if (!processor || !processor->previewConfig(extras)) return false;
  processor->runPreviewListeners();
  _previewSubject.add(code);
  _previewCounts[code] = _previewCounts.value(code, 0) + 1;
  report(QStringLiteral("dynamic_mqtt_config_preview"), QStringLiteral("动态配置预览"),
         Json{{"configCode", json::str(code)},
              {"configType", std::to_string(processor->configType())},
              {"previewContent", json::dump(extras)}});
  return true;
}

void DynamicConfigManager::endPreview(const QString& code) {
  const int left = _previewCounts.value(code, 1) - 1;
  if (left >= 1) {
    // A later preview of the item is still running: its content stays.
    _previewCounts[code] = left;
    return;
  }
  _previewCounts.remove(code);
  ConfigProcessorBase* processor = getProcessor(code);
  if (processor) {
    processor->initData(getCacheKey(code), _settings);
    processor->runPreviewListeners();
  }
  report(QStringLiteral("dynamic_mqtt_config_preview_finish"), QStringLiteral("动态配置预览结束"),
         Json{{"configCode", json::str(code)}});
}

void DynamicConfigManager::report(const QString& name, const QString& description, const Json& extra) const {
  if (_eventReporter) _eventReporter(name, description, extra);
}

}  // namespace qorvi::dynamic_config
