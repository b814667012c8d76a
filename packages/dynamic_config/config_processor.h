// The base of every configuration processor: one configuration item turned
// from JSON content into a typed value. Loads the item from its cache entry
// or its built-in default, applies content from the server (caching it) and
// notifies its listeners after each accepted value.
//
// Qt's meta-object system takes no templates: ConfigProcessorBase is the
// non-template notifier the manager and views hold; ConfigProcessor<T> adds
// the typed value.
#pragma once

#include "dynamic_config/config_models.h"
#include "dynamic_config/dynamic_settings.h"
#include "expected/expected.h"
#include "json/json.h"
#include "state/change_notifier.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::dynamic_config {

class DynamicConfigManager;

class ConfigProcessorBase : public state::ChangeNotifier {
public:
  ConfigProcessorBase(QString configCode, Json defaultData);
  ~ConfigProcessorBase() override;

  [[nodiscard]] const QString& configCode() const { return _configCode; }
  [[nodiscard]] const Json& defaultData() const { return _defaultData; }
  // Run after a preview is applied and after it ends.
  [[nodiscard]] std::vector<std::function<void()>>& previewListeners() { return _previewListeners; }

  // 3 function entries, 7 switch, 13 markdown.
  [[nodiscard]] virtual int configType() const = 0;
  // Decoded content → whether it was accepted (the value is replaced only then).
  virtual bool processSuccessConfig(const Json& content) = 0;
  // A preview's "extras" (a server record) → whether it was applied; notifies when it was.
  virtual bool previewConfig(const Json& message) = 0;

  // Loads the item from its cache entry when that entry is valid, else from
  // the default. Reports "dynamic_cache_data_valid" / "…_invalid".
  void initData(const QString& cacheKey, const std::optional<DynamicSettings>& settings);
  // Non-empty object or list content the processor accepts becomes the value;
  // anything else (none included) falls back to the default.
  void processData(const std::optional<Json>& content);
  // Decodes the record's content, caches it under the key and applies it.
  // Content that does not decode is neither cached nor applied: the error.
  Expected<void, QString> processDataToCache(const QString& cacheKey, const ConfigBaseModel& record,
                                             const std::optional<DynamicSettings>& settings);

  // The manager whose cache, clock and reporter this processor uses; set by
  // DynamicConfigManager::registerProcessors.
  void attach(DynamicConfigManager* manager) { _manager = manager; }
  [[nodiscard]] DynamicConfigManager* manager() const { return _manager; }

  void runPreviewListeners();

private:
  [[nodiscard]] bool isCacheValid(const ConfigCacheModel& entry, const std::optional<DynamicSettings>& settings) const;
  void reportCacheEvent(const QString& name, const QString& description, const ConfigCacheModel& entry) const;

  QString _configCode;
  Json _defaultData;
  std::vector<std::function<void()>> _previewListeners;
  DynamicConfigManager* _manager = nullptr;
};

template <class T>
class ConfigProcessor : public ConfigProcessorBase {
public:
  using ValueType = T;
  using ConfigProcessorBase::ConfigProcessorBase;

  [[nodiscard]] const T& data() const { return _data; }

protected:
  T _data{};
};

// Reads a preview's record and decodes its content: the JSON value, or why not.
[[nodiscard]] Expected<Json, QString> previewContent(const Json& message);

}  // namespace qorvi::dynamic_config
