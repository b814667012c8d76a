#include "app/providers/dynamic_config/config_new/config_change_sensor.h"

#include "app/core/events/events.h"
#include "app_core/log/qorv_log.h"
#include "dynamic_config/dynamic_config_validator.h"
#include "safe_convert/map_extensions.h"
#include "streams/event_bus.h"

namespace qorvi::providers {

using app_core::QORVLog;
namespace sc = safe_convert;

namespace {

const QString kChannelDescription = QStringLiteral("动态配置 mqtt ");

std::optional<Json> decodeObject(const QString& payload) {
  std::optional<Json> message = json::parse(payload.toUtf8());
  if (!message || !message->is_object()) return std::nullopt;
  return message;
}

QString withUser(const QString& templ, const QString& userId) {
  return QString(templ).replace(QStringLiteral("{userId}"), userId);
}

}  // namespace

ConfigChangeSensor::ConfigChangeSensor(Deps deps)
    : _deps(std::move(deps)), _self(std::make_shared<ConfigChangeSensor*>(this)) {
  subscribeUserChannels(true, false);
  subscribeChangeChannel();
  subscribeUserChannels(false, true);
  if (_deps.bus) {
    _userEvents = _deps.bus->on<events::UserEvent>([this](const events::UserEvent& event) {
      if (dynamic_cast<const events::UserLoginEvent*>(&event)) {
        onUserEvent(UserEventKind::login);
      } else if (dynamic_cast<const events::UserLogoutEvent*>(&event)) {
        onUserEvent(UserEventKind::logout);
      }
    });
  }
}

ConfigChangeSensor::~ConfigChangeSensor() {
  *_self = nullptr;
  _userEvents.cancel();
}

void ConfigChangeSensor::initCallback(std::function<void(const QString&, const QString&)> onConfigChange,
                                      std::function<void(const Json&)> onPreviewConfig) {
  _onConfigChange = std::move(onConfigChange);
  _onPreviewConfig = std::move(onPreviewConfig);
}

void ConfigChangeSensor::subscribeUserChannels(bool grey, bool preview) {
  const std::optional<QString> userId = _deps.userId ? _deps.userId() : std::nullopt;
  if (!userId || !_deps.subscribe) return;
  const std::weak_ptr<ConfigChangeSensor*> self = _self;
  if (grey) {
    // The previous user's channel goes first: its notices are not this user's.
    if (_greyUserHandle) _greyUserHandle();
    _greyUserTopic = withUser(greyUserTemplate, *userId);
    _greyUserHandle = _deps.subscribe(_greyUserTopic, [self](const QString& payload) {
      if (auto s = self.lock(); s && *s) (*s)->onChangeMessage(payload);
    });
    reportChannel(QStringLiteral("dynamic_mqtt_subscribe"), _greyUserTopic);
  }
  if (preview) {
    // Left subscribed, another user's previews would change this user's items.
    if (_previewHandle) _previewHandle();
    _previewTopic = withUser(previewTemplate, *userId);
    _previewHandle = _deps.subscribe(_previewTopic, [self](const QString& payload) {
      if (auto s = self.lock(); s && *s) (*s)->onPreviewMessage(payload);
    });
    reportChannel(QStringLiteral("dynamic_mqtt_subscribe"), _previewTopic);
  }
}

void ConfigChangeSensor::subscribeChangeChannel() {
  if (!_deps.subscribe) return;
  if (_deps.platform.isEmpty() || _deps.versionCode.isEmpty()) {
    QORVLog::warning(QStringLiteral("dynamic config: no device information, change notices not subscribed"));
    return;
  }
  const QString topic = QString(changeTemplate)
                            .replace(QStringLiteral("{platform}"), _deps.platform)
                            .replace(QStringLiteral("{versionCode}"), _deps.versionCode);
  const std::weak_ptr<ConfigChangeSensor*> self = _self;
  // Lives as long as the process: the handle is not kept.
  (void)_deps.subscribe(topic, [self](const QString& payload) {
    if (auto s = self.lock(); s && *s) (*s)->onChangeMessage(payload);
  });
  reportChannel(QStringLiteral("dynamic_mqtt_subscribe"), topic);
}

void ConfigChangeSensor::onUserEvent(UserEventKind kind) {
  switch (kind) {
    case UserEventKind::login:
      subscribeUserChannels(true, false);
      subscribeUserChannels(false, true);
      break;
    case UserEventKind::logout:
      if (_previewHandle) _previewHandle();
      if (_greyUserHandle) _greyUserHandle();
      reportChannel(QStringLiteral("dynamic_mqtt_unsubscribe"), _previewTopic);
      reportChannel(QStringLiteral("dynamic_mqtt_unsubscribe"), _greyUserTopic);
      break;
    case UserEventKind::other:
      break;
  }
}

void ConfigChangeSensor::onChangeMessage(const QString& payload) {
  const std::optional<Json> message = decodeObject(payload);
  if (!message) return;
  const Json extras = sc::getMap(*message, "extras");
  const QString configType = sc::getString(extras, "configType");
  const QString configCode = sc::getString(extras, "configCode");
  const QStringList codes = _deps.registeredCodes ? _deps.registeredCodes() : QStringList();
  const Expected<bool, QString> valid = dynamic_config::DynamicConfigValidator::singleChangeConfigValid(
      extras, codes, _deps.platform, _deps.versionCode);
  if (!valid) {
    QORVLog::debug(QStringLiteral("config change dropped: ") + valid.error());
    return;
  }
  if (*valid && _onConfigChange) _onConfigChange(configType, configCode);
}

void ConfigChangeSensor::onPreviewMessage(const QString& payload) {
  const std::optional<Json> message = decodeObject(payload);
  if (!message || !_onPreviewConfig) return;
  _onPreviewConfig(*message);
}

void ConfigChangeSensor::reportChannel(const QString& name, const QString& topic) {
  if (_deps.report) _deps.report(name, kChannelDescription, Json{{"channel", json::str(topic)}});
}

}  // namespace qorvi::providers
