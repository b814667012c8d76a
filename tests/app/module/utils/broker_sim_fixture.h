// The broker clients pointed at a simulated broker started for each test: its
// settings in place, its test CA trusted, a scripted device for the header
// step, toasts captured.
#pragma once

#include "app/config/deployment_settings.h"
#include "app/core/utils/request/broker_request.h"
#include "app_core/request/network_engine.h"
#include "error_guard/error_guard.h"
#include "simulator/simulator_fixture.h"
#include "../../core/utils/request/request_test_support.h"

#include <gtest/gtest.h>
#include <vector>

namespace qorvi::module::test {

class BrokerSimFixture : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(sim->localSettings()), sim->stateDir(),
                                                           QStringLiteral("sim"));
    ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
    config::DeploymentSettings::setShared(loaded.settings);
    app_core::request::NetworkEngine::setTrustedCaCertificates({sim->caCertificate()});
    core::BrokerRequestHooks hooks;
    headerStep.into(hooks);
    hooks.showNetworkToast = [this](const QString& message, const std::optional<QString>&, const QString&) {
      toasts.push_back(message);
    };
    core::BrokerRequestHooks::install(hooks);
    core::RequestManager::reset();
  }
  void TearDown() override {
    core::BrokerRequestHooks::install({});
    core::RequestManager::reset();
    app_core::request::NetworkEngine::setTrustedCaCertificates({});
    config::DeploymentSettings::setShared(config::DeploymentSettings::defaults());
    SimulatorFixture::TearDown();
  }

  core::rtest::ScriptedHeaderStep headerStep;
  std::vector<QString> toasts;
};

}  // namespace qorvi::module::test
