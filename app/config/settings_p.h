// Address building shared by Settings, WebSettings and the push endpoint.
#pragma once

#include "app/config/deployment_settings.h"
#include "app/config/env.h"

#include <QString>

namespace qorvi::config::detail {

[[nodiscard]] DeploymentSettings::Environment deploymentEnvironment(Env env);
[[nodiscard]] const DeploymentSettings& deployment();

// The host of `env` as the deployment writes it ("host" or "host:port").
[[nodiscard]] QString host(Env env, DeploymentSettings::Host host);
// scheme "://" authority path.
[[nodiscard]] QString address(const char* scheme, const QString& authority, QStringView path = {});
// The host name of `hostEnv` on the port that `portEnv`'s settings give for
// `port`, else on `fixed`.
[[nodiscard]] QString onFixedPort(Env hostEnv, DeploymentSettings::Host host, Env portEnv,
                                  DeploymentSettings::FixedPort port, quint16 fixed);

}  // namespace qorvi::config::detail
