// The application's entry to remote configuration: registers its four items
// with the configuration library, builds the library's settings from the user
// and the device, starts the library, the change sensor and the first
// full-set fetch, and refreshes everything on every user event. Main window
// only; other windows follow the items through the shared switch managers.
#pragma once

#include "app/providers/dynamic_config/config_new/config_change_sensor.h"
#include "async/generation.h"
#include "async/lifetime.h"
#include "dynamic_config/config_models.h"
#include "dynamic_config/dynamic_settings.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>

namespace qorvi::storage {
class Store;
}
namespace qorvi::dynamic_config {
class DynamicConfigManager;
}

namespace qorvi::providers {

class DynamicConfig final {
public:
  inline static const QString kFullSetPath = QStringLiteral("/sys/fullSetDynamicConfig");
  inline static const QString kReportPreviewPath = QStringLiteral("/sys/reportPreviewLog");

  // Registration order is the order of every pass over the items.
  inline static const QString kFunctions = QStringLiteral("pcFunctions");
  inline static const QString kContactUsInfo = QStringLiteral("pcContactUsInfo");
  inline static const QString kCaptchaSwitch = QStringLiteral("pcCaptchaSwitch");
  inline static const QString kUsTradeAfterTimeSwitch = QStringLiteral("usTradeAfterTimeSwitch");

  // What the composition root binds. Unset: no push subscriptions (the
  // sensor's channels stay silent); the application's cache database.
  struct Hooks {
    ConfigChangeSensor::Subscribe subscribe;
    std::function<std::shared_ptr<storage::Store>()> cacheStore;
  };
  static void setHooks(Hooks hooks);

  // The engine's instance over the library's shared manager.
  [[nodiscard]] static DynamicConfig& instance();

  // A null manager means DynamicConfigManager::shared().
  explicit DynamicConfig(dynamic_config::DynamicConfigManager* manager = nullptr);
  ~DynamicConfig();
  DynamicConfig(const DynamicConfig&) = delete;
  DynamicConfig& operator=(const DynamicConfig&) = delete;

  // Start-up: device information, registration, library start (cache or
  // default for every item), user events, change sensor, first fetch (not
  // awaited), shared managers. Never fails: a failed device fetch gives empty
  // device fields, a cache that does not open leaves the library on defaults
  // and server data. Runs once; later calls return at once.
  QCoro::Task<void> init();
  // The full set from the server, applied when the user it was asked for is
  // still the one signed in. True when applied.
  QCoro::Task<bool> fetchAllConfig();

  // A change notice that concerns this terminal: reported only.
  void _onConfigChange(const QString& configType, const QString& configCode);
  // A preview: checked, reported, applied when it passed, was delivered and
  // its user is still signed in.
  void _onPreviewConfig(const Json& message);
  // POST of the outcome; true when delivered.
  QCoro::Task<bool> reportPreviewLog(dynamic_config::ConfigPreviewStatus status);

  [[nodiscard]] dynamic_config::DynamicSettings _settings() const;
  [[nodiscard]] ConfigChangeSensor* sensor() const { return _sensor.get(); }
  [[nodiscard]] bool started() const { return _started; }
  // Turns a library event into a usage event.
  static void reportEvent(const QString& name, const QString& description, const Json& extra);

private:
  void onUserEvent();

  dynamic_config::DynamicConfigManager* _manager;
  bool _started = false;
  streams::Subscription _userEvents;
  std::unique_ptr<ConfigChangeSensor> _sensor;
  // A new ticket on every user event: an answer asked for before it is dropped.
  async::Generation _userGeneration;
  async::Generation::Ticket _userTicket;
  async::LifetimeToken _lifetime;
};

}  // namespace qorvi::providers
