// The broker's pushed notices as it publishes them on the four notification
// topics: a message {"id", "type", "time", "title"?, "content"?, "extras"?}
// to one user (by open session), to a language group ("language_zh_hk"), to
// everyone, and revocations {"ids": [...]}. Each publishes as the service
// account and waits until mosquitto took it.
#pragma once

#include "json/json.h"

#include <QString>
#include <QStringList>

namespace qorvi::sim {

class MqttBroker;

inline constexpr char kUserNotificationsTopic[] = "/rirozivir/notifications/users/";
inline constexpr char kGroupNotificationsTopic[] = "/rirozivir/notifications/tags/";
inline constexpr char kAnnouncementsTopic[] = "/rirozivir/notifications/announces";
inline constexpr char kRevocationsTopic[] = "/rirozivir/notifications/revoke/tags";

// A notice of `type` ("NOTIFICATION", "system_notification", ...) stamped now;
// `more` adds or replaces keys.
[[nodiscard]] Json notice(const QString& type, const QString& id, const Json& more = Json::object());

bool pushToUser(MqttBroker& broker, const QString& openSession, const Json& message);
// `group` is the tag: "language_" + the lower-case locale.
bool pushToGroup(MqttBroker& broker, const QString& group, const Json& message);
bool pushAnnouncement(MqttBroker& broker, const Json& message);
bool pushRevocation(MqttBroker& broker, const QStringList& ids);

}  // namespace qorvi::sim
