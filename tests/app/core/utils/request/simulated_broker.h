// Points the broker clients at a simulated broker started by the test: its
// deployment settings shared and its test CA trusted; and back afterwards.
#pragma once

#include "app/config/deployment_settings.h"
#include "app/core/utils/request/broker_request.h"
#include "app_core/request/network_engine.h"
#include "error_guard/error_guard.h"
#include "simulator/simulator.h"

#include <gtest/gtest.h>

namespace qorvi::core::rtest {

inline void useSimulatedBroker(const sim::Simulator& sim) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(sim.localSettings()), sim.stateDir(),
                                                         QStringLiteral("sim"));
  ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
  config::DeploymentSettings::setShared(loaded.settings);
  app_core::request::NetworkEngine::setTrustedCaCertificates({sim.caCertificate()});
  RequestManager::reset();
}

inline void leaveSimulatedBroker() {
  BrokerRequestHooks::install({});
  RequestManager::reset();
  app_core::request::NetworkEngine::setTrustedCaCertificates({});
  config::DeploymentSettings::setShared(config::DeploymentSettings::defaults());
}

}  // namespace qorvi::core::rtest
