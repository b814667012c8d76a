#include "simulator/notification_pushes.h"

#include "clock/clock.h"

#include "simulator/mqtt_broker.h"

#include <QDateTime>

namespace qorvi::sim {

namespace {

bool publishJson(MqttBroker& broker, const QString& topic, const Json& message) {
  return broker.publish(topic, QByteArray::fromStdString(message.dump()));
}

}  // namespace

Json notice(const QString& type, const QString& id, const Json& more) {
  Json m{{"time", clock::defaultClock().msSinceEpoch()}, {"id", id.toStdString()}, {"type", type.toStdString()}};
  if (more.is_object()) {
    for (const auto& [k, v] : more.items()) m[k] = v;
  }
  return m;
}

bool pushToUser(MqttBroker& broker, const QString& openSession, const Json& message) {
  return publishJson(broker, QLatin1String(kUserNotificationsTopic) + openSession, message);
}

bool pushToGroup(MqttBroker& broker, const QString& group, const Json& message) {
  return publishJson(broker, QLatin1String(kGroupNotificationsTopic) + group, message);
}

bool pushAnnouncement(MqttBroker& broker, const Json& message) {
  return publishJson(broker, QLatin1String(kAnnouncementsTopic), message);
}

bool pushRevocation(MqttBroker& broker, const QStringList& ids) {
  Json list = Json::array();
  for (const QString& id : ids) list.push_back(id.toStdString());
  return publishJson(broker, QLatin1String(kRevocationsTopic), Json{{"ids", list}});
}

}  // namespace qorvi::sim
