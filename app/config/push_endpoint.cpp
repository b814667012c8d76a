#include "app/config/push_endpoint.h"

#include "app/config/settings_p.h"

namespace qorvi::config {

namespace {
using DS = DeploymentSettings;
constexpr quint16 kTestPort = 18087;
constexpr quint16 kProdPort = 8001;
}  // namespace

QString mqttHostFor(Env env) {
  const DS& s = detail::deployment();
  // Production pushes from the app API host itself.
  return env == Env::prod ? s.hostName(DS::Environment::prod, DS::Host::api)
                          : s.hostName(detail::deploymentEnvironment(env), DS::Host::push);
}

quint16 mqttPortFor(Env env) {
  return detail::deployment()
      .fixedPort(detail::deploymentEnvironment(env), DS::FixedPort::mqtt)
      .value_or(env == Env::prod ? kProdPort : kTestPort);
}

QString MQTT_HOST() { return mqttHostFor(CURRENT_ENV); }
quint16 MQTT_PORT() { return mqttPortFor(CURRENT_ENV); }

}  // namespace qorvi::config
