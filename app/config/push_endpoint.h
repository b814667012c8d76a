// The push-message (MQTT) endpoint: a bare host name and a port. Both follow
// the build's CURRENT_ENV, not Settings::env(): a developer-tools switch does
// not move the push channel.
#pragma once

#include "app/config/env.h"

#include <QString>

namespace qorvi::config {

[[nodiscard]] QString MQTT_HOST();
[[nodiscard]] quint16 MQTT_PORT();

// The endpoint of a given environment.
[[nodiscard]] QString mqttHostFor(Env env);
[[nodiscard]] quint16 mqttPortFor(Env env);

}  // namespace qorvi::config
