// The configuration library's manager: the registered processors in
// registration order, the settings, the per-user cache keys, applying the
// server's full set, and the life of previews. Not the application's
// configuration manager of the same name (another namespace).
//
// Everything runs on the main window's loop. Applying is synchronous here:
// when processConfig or update returns, every processor holds its new value
// and has notified.
#pragma once

#include "dynamic_config/config_disk_cache_manager.h"
#include "dynamic_config/config_processor.h"
#include "dynamic_config/dynamic_settings.h"

#include "clock/timer.h"
#include "json/json.h"
#include "streams/publish_subject.h"
#include "streams/subscription.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::clock {
class Clock;
}
namespace qorvi::storage {
class Store;
}

namespace qorvi::dynamic_config {

class DynamicConfigManager final {
public:
  // name, description, extra (an object of texts).
  using EventReporter = std::function<void(const QString& name, const QString& description, const Json& extra)>;

  inline static const QString cacheKeyPrefix = QStringLiteral("vizoze_dynamic_config_key");

  // The engine's manager, made on first use.
  [[nodiscard]] static DynamicConfigManager& shared();

  // A null clock means clock::defaultClock() at each use.
  explicit DynamicConfigManager(clock::Clock* clock = nullptr);
  ~DynamicConfigManager();
  DynamicConfigManager(const DynamicConfigManager&) = delete;
  DynamicConfigManager& operator=(const DynamicConfigManager&) = delete;

  // Enters the processor under the code, or replaces the one there (keeping its place).
  void registerProcessors(const QString& code, std::shared_ptr<ConfigProcessorBase> processor);
  [[nodiscard]] ConfigProcessorBase* getProcessor(const QString& code) const;
  template <class P>
  [[nodiscard]] P* getProcessorAs(const QString& code) const {
    return dynamic_cast<P*>(getProcessor(code));
  }
  // Registered codes, in order.
  [[nodiscard]] QStringList codes() const;

  // Stores the reporter, opens the cache box in `store`, loads every item
  // (update) and starts ending previews after previewExpireDuration (read
  // now). A box that does not open leaves the library on defaults and server
  // data; the answer tells whether it opened.
  bool init(const DynamicSettings& settings, EventReporter reporter, const std::shared_ptr<storage::Store>& store);
  // Stores the settings and reloads every item from its cache entry or default.
  void update(const DynamicSettings& settings);
  // prefix + "_" + code + "_" + cacheKeyFlag (nothing after the "_" without settings).
  [[nodiscard]] QString getCacheKey(const QString& code) const;

  // Applies the server's full set (an object keyed by code). Anything but an
  // object is a failed fetch: false, nothing changes.
  bool processConfig(const Json& fullSet);

  // The settings' preview life; 600 s without settings.
  [[nodiscard]] std::chrono::milliseconds previewExpireDuration() const;
  // A preview of the code is running: what a full set brings is cached, and shows when it ends.
  [[nodiscard]] bool isPreviewing(const QString& code) const { return _previewCounts.contains(code); }
  // Applies a preview's "extras" to the item; false when the processor refused it.
  bool previewConfig(const QString& code, const Json& extras);

  [[nodiscard]] streams::PublishSubject<QString>& previewSubject() { return _previewSubject; }
  [[nodiscard]] const QHash<QString, int>& previewCounts() const { return _previewCounts; }
  [[nodiscard]] const std::optional<DynamicSettings>& settings() const { return _settings; }
  [[nodiscard]] ConfigDiskCacheManager& diskCache() { return _diskCache; }
  [[nodiscard]] clock::Clock& clock() const;

  void setEventReporter(EventReporter reporter) { _eventReporter = std::move(reporter); }
  // Through the reporter; silent without one.
  void report(const QString& name, const QString& description, const Json& extra) const;

private:
  void applyFullSet(const std::vector<std::pair<QString, std::shared_ptr<ConfigProcessorBase>>>& processors,
                    const Json& fullSet);
  void applyMember(const QString& code, ConfigProcessorBase& processor, const Json& member);
  void endPreview(const QString& code);

  clock::Clock* _clock;
  streams::PublishSubject<QString> _previewSubject;
  std::vector<std::pair<QString, std::shared_ptr<ConfigProcessorBase>>> _processors;
  QHash<QString, int> _previewCounts;
  std::optional<DynamicSettings> _settings;
  EventReporter _eventReporter;
  ConfigDiskCacheManager _diskCache;
  streams::Subscription _expiryListener;
  std::vector<clock::Timer> _expiryTimers;
};

}  // namespace qorvi::dynamic_config
