// A started simulator set up as the main window meets its broker: its
// deployment settings and CA, the request header step over a scripted device,
// the session's lookups and an in-memory credential store. For the
// benchmarks that sign a user in against it (they include the tests' helpers).
#pragma once

#include "app/config/deployment_settings.h"
#include "app/core/utils/request/broker_request.h"
#include "app/root/requests/header_step_binding.h"
#include "app_core/request/network_engine.h"
#include "core/utils/request/request_test_support.h"
#include "error_guard/error_guard.h"
#include "providers/session_test_support.h"
#include "simulator/simulator.h"

namespace qorvi::bench_support {

class SignedBroker final {
public:
  explicit SignedBroker(const sim::Simulator& simulator) {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(simulator.localSettings()),
                                                           simulator.stateDir(), QStringLiteral("sim"));
    config::DeploymentSettings::setShared(loaded.settings);
    app_core::request::NetworkEngine::setTrustedCaCertificates({simulator.caCertificate()});
    core::RequestManager::reset();
    core::BrokerRequestHooks hooks;
    _headerStep.into(hooks);
    core::BrokerRequestHooks::install(hooks);
    bindRequestHeaderHost();
  }
  ~SignedBroker() {
    core::BrokerRequestHooks::install({});
    core::RequestManager::reset();
  }
  SignedBroker(const SignedBroker&) = delete;
  SignedBroker& operator=(const SignedBroker&) = delete;

private:
  core::rtest::ScriptedHeaderStep _headerStep;
  providers::test::SessionStores _stores;
};

}  // namespace qorvi::bench_support
