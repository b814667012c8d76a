#include "app/providers/dynamic_config/config_new/dynamic_config.h"

#include "app/config/deployment_settings.h"
#include "app/config/env.h"
#include "app/core/events/events.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/request/broker_request.h"
#include "app/providers/dynamic_config/config_new/captcha_switch_manager.h"
#include "app/providers/dynamic_config/config_new/common_switch_manager.h"
#include "app/providers/dynamic_config/config_new/contact_us_info_manager.h"
#include "app/providers/dynamic_config/config_new/default_configs.h"
#include "app/providers/user_manager.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "dynamic_config/all_function_processor.h"
#include "dynamic_config/dynamic_config_manager.h"
#include "dynamic_config/dynamic_config_validator.h"
#include "dynamic_config/markdown_processor.h"
#include "dynamic_config/switch_processor.h"
#include "native_bridge/device_info_api.h"
#include "statistic/click_event_message.h"

namespace qorvi::providers {

using app_core::QORVLog;
namespace dc = dynamic_config;

namespace {

DynamicConfig::Hooks& dynamicConfigHooks() {
  static DynamicConfig::Hooks h;
  return h;
}

std::optional<QString> signedInUid() {
  const UserManager& users = UserManager::shared();
  if (!users.isLogin() || !users.user()) return std::nullopt;
  return users.user()->uid;
}

// The numeric user id the push topics are named by.
std::optional<QString> signedInUserId() {
  const UserManager& users = UserManager::shared();
  if (!users.isLogin() || !users.user()) return std::nullopt;
  return users.user()->userId.isEmpty() ? users.user()->uid : users.user()->userId;
}

}  // namespace

void DynamicConfig::setHooks(Hooks h) { dynamicConfigHooks() = std::move(h); }

DynamicConfig& DynamicConfig::instance() {
  static DynamicConfig config;
  return config;
}

DynamicConfig::DynamicConfig(dc::DynamicConfigManager* manager)
    : _manager(manager ? manager : &dc::DynamicConfigManager::shared()), _userTicket(_userGeneration.next()) {}

DynamicConfig::~DynamicConfig() { _userEvents.cancel(); }

dc::DynamicSettings DynamicConfig::_settings() const {
  dc::DynamicSettings s;
  s.cacheKeyFlag = signedInUid().value_or(QString());
  if (const auto& info = native_bridge::DeviceInfoAPI::shared().deviceInfo()) {
    s.appBuildNumber = info->appVersionCode;
    s.os = info->osType;
    s.device = info->deviceName;
  }
  s.previewExpireDuration = config::CURRENT_ENV == config::Env::prod ? std::chrono::seconds(600) : std::chrono::seconds(60);
  return s;
}

void DynamicConfig::reportEvent(const QString& name, const QString& description, const Json& extra) {
  (void)statistic::EventMessage(name, description, extra.is_object() ? extra : Json::object()).report();
}

QCoro::Task<void> DynamicConfig::init() {
  if (_started) co_return;
  _started = true;
  const async::Alive alive = async::guard(_lifetime);

  auto fetched = native_bridge::DeviceInfoAPI::shared().fetch();
  const auto device = co_await std::move(fetched);
  if (!alive) co_return;
  if (!device.ok()) QORVLog::warning(QStringLiteral("dynamic config: device information unavailable"));

  _manager->registerProcessors(kFunctions, std::make_shared<dc::AllFunctionProcessor>(kFunctions, defaultFunctionList()));
  _manager->registerProcessors(kContactUsInfo, std::make_shared<dc::MarkDownProcessor>(
                                                   kContactUsInfo, defaultContactUsInfo(config::DeploymentSettings::shared())));
  _manager->registerProcessors(kCaptchaSwitch, std::make_shared<dc::SwitchProcessor>(kCaptchaSwitch, defaultSwitchConfig()));
  _manager->registerProcessors(kUsTradeAfterTimeSwitch,
                               std::make_shared<dc::SwitchProcessor>(kUsTradeAfterTimeSwitch, defaultSwitchConfig()));

  std::shared_ptr<storage::Store> store;
  if (dynamicConfigHooks().cacheStore) {
    store = dynamicConfigHooks().cacheStore();
  } else if (auto opened = core::AppStorage::instance().cacheStore(); opened.ok()) {
    store = opened.value();
  }
  if (!_manager->init(_settings(), &DynamicConfig::reportEvent, store)) {
    reportEvent(QStringLiteral("dynamic_config_process_data_error"), QStringLiteral("动态配置数据解析异常"),
                Json{{"configCode", ""}, {"errorInfo", "configuration cache unavailable"}});
  }

  _userEvents = AppUtils::instance().eventBus().on<events::UserEvent>(
      [this](const events::UserEvent&) { onUserEvent(); });

  const dc::DynamicSettings settings = _settings();
  _sensor = std::make_unique<ConfigChangeSensor>(ConfigChangeSensor::Deps{
      .subscribe = dynamicConfigHooks().subscribe,
      .report = &DynamicConfig::reportEvent,
      .userId = signedInUserId,
      .registeredCodes = [this] { return _manager->codes(); },
      .platform = settings.os,
      .versionCode = settings.appBuildNumber,
      .bus = &AppUtils::instance().eventBus()});
  _sensor->initCallback([this](const QString& type, const QString& code) { _onConfigChange(type, code); },
                        [this](const Json& message) { _onPreviewConfig(message); });

  async::spawn(fetchAllConfig());

  (void)ContactUsInfoManager::shared();
  (void)CaptchaSwitchManager::shared();
  (void)CommonSwitchManager::usTradeAfterTimeSwitch();
}

void DynamicConfig::onUserEvent() {
  _userTicket = _userGeneration.next();
  _manager->update(_settings());
  async::spawn(fetchAllConfig());
}

QCoro::Task<bool> DynamicConfig::fetchAllConfig() {
  const async::Generation::Ticket ticket = _userTicket;
  const QString flag = _manager->settings() ? _manager->settings()->cacheKeyFlag : QString();
  auto sent = core::BrokerRequest::post<Json>(kFullSetPath);
  const auto answer = co_await std::move(sent);
  if (!answer.isSuccess()) co_return false;
  // Asked for another user: caching it now would file it under this user's keys.
  const QString flagNow = _manager->settings() ? _manager->settings()->cacheKeyFlag : QString();
  if (!ticket.isCurrent() || flagNow != flag) co_return false;
  co_return _manager->processConfig(answer.success());
}

void DynamicConfig::_onConfigChange(const QString&, const QString& configCode) {
  reportEvent(QStringLiteral("dynamic_mqtt_config_change"), QStringLiteral("动态配置变化"),
              Json{{"configCode", json::str(configCode)}});
}

void DynamicConfig::_onPreviewConfig(const Json& message) {
  const std::optional<QString> uid = signedInUid();
  const async::Generation::Ticket ticket = _userTicket;
  dc::DynamicConfigValidator::ReportCallback report = [this](QString, dc::ConfigPreviewStatus status) {
    return reportPreviewLog(std::move(status));
  };
  // A preview whose user signed out (or was replaced) while it was reported is not applied.
  std::function<bool()> stillApplies = [ticket, uid] { return ticket.isCurrent() && signedInUid() == uid; };
  async::spawn(dc::DynamicConfigValidator::onPreviewConfig(*_manager, message, std::move(report), uid.value_or(QString()),
                                                           std::move(stillApplies)));
}

QCoro::Task<bool> DynamicConfig::reportPreviewLog(dc::ConfigPreviewStatus status) {
  core::BrokerPostOptions options;
  options.data = status.toReportJson();
  auto sent = core::BrokerRequest::post<Json>(kReportPreviewPath, std::move(options));
  const auto answer = co_await std::move(sent);
  co_return answer.isSuccess();
}

}  // namespace qorvi::providers
