// Listens on the push channel for configuration messages: change notices for
// this build and, while a user is signed in, that user's grey-test notices
// and previews. A notice that concerns this terminal is only reported; a
// preview goes to the preview procedure.
//
// The push channel is reached through an injected subscribe function (the
// composition root binds it to MessageService::addSubscriber), so the sensor
// knows nothing of the transport.
#pragma once

#include "json/json.h"
#include "streams/subscription.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace qorvi::streams {
class EventBus;
}

namespace qorvi::providers {

class ConfigChangeSensor final {
public:
  using MessageHandler = std::function<void(const QString& payload)>;
  // Releases one subscription; safe to call more than once.
  using Dispose = std::function<void()>;
  using Subscribe = std::function<Dispose(const QString& topic, MessageHandler handler)>;
  using ReportEvent = std::function<void(const QString& name, const QString& description, const Json& extra)>;

  inline static const QString changeTemplate = QStringLiteral("/rirozivir/settings/tags/{platform}/{versionCode}");
  inline static const QString previewTemplate = QStringLiteral("/rirozivir/settings/users/{userId}");
  inline static const QString greyUserTemplate = QStringLiteral("/rirozivir/settings/tags/grayUser/{userId}");

  struct Deps {
    Subscribe subscribe;
    // Usage events ("dynamic_mqtt_subscribe", ...).
    ReportEvent report;
    // The signed-in user's id; none while signed out.
    std::function<std::optional<QString>()> userId;
    // Codes registered in the configuration library.
    std::function<QStringList()> registeredCodes;
    // The device's platform code and the app's build number; the change
    // channel is not subscribed while either is unknown.
    QString platform;
    QString versionCode;
    // Sign-in and sign-out arrive here; none: the owner calls onUserEvent.
    streams::EventBus* bus = nullptr;
  };

  // Subscribes the grey-user, change and preview channels, in that order.
  explicit ConfigChangeSensor(Deps deps);
  ~ConfigChangeSensor();
  ConfigChangeSensor(const ConfigChangeSensor&) = delete;
  ConfigChangeSensor& operator=(const ConfigChangeSensor&) = delete;

  // Messages that arrive before this are dropped.
  void initCallback(std::function<void(const QString& configType, const QString& configCode)> onConfigChange,
                    std::function<void(const Json& message)> onPreviewConfig);

  enum class UserEventKind { login, logout, other };
  void onUserEvent(UserEventKind kind);

  // Topics last subscribed (empty before the first).
  [[nodiscard]] const QString& previewTopic() const { return _previewTopic; }
  [[nodiscard]] const QString& greyUserTopic() const { return _greyUserTopic; }

private:
  void subscribeUserChannels(bool grey, bool preview);
  void subscribeChangeChannel();
  void onChangeMessage(const QString& payload);
  void onPreviewMessage(const QString& payload);
  void reportChannel(const QString& name, const QString& topic);

  Deps _deps;
  std::function<void(const QString&, const QString&)> _onConfigChange;
  std::function<void(const Json&)> _onPreviewConfig;
  Dispose _previewHandle;
  Dispose _greyUserHandle;
  QString _previewTopic;
  QString _greyUserTopic;
  streams::Subscription _userEvents;
  // Handlers handed out hold this, so a message after the sensor is gone is dropped.
  std::shared_ptr<ConfigChangeSensor*> _self;
};

}  // namespace qorvi::providers
