// Points this process's broker requests at a started simulator, as the main
// window does with its deployment settings, without a signing key: both sides
// then skip the header step alike (it has a benchmark of its own).
#pragma once

#include "app/config/deployment_settings.h"
#include "app/core/utils/request/broker_request.h"
#include "app_core/request/network_engine.h"
#include "error_guard/error_guard.h"
#include "json/json.h"
#include "simulator/simulator.h"

namespace qorvi::bench {

inline void useSimulatedBroker(const sim::Simulator& simulator) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(simulator.localSettings()),
                                                         simulator.stateDir(), QStringLiteral("sim"));
  config::DeploymentSettings::setShared(loaded.settings);
  app_core::request::NetworkEngine::setTrustedCaCertificates({simulator.caCertificate()});
  core::BrokerRequestHooks hooks;
  hooks.headerInterceptor = [](bool) { return app_core::request::InterceptorPtr(); };
  core::BrokerRequestHooks::install(hooks);
}

}  // namespace qorvi::bench
