// The broker clients pointed at a simulated broker started for each test: its
// settings in place, its test CA trusted, a scripted device for the header
// step, toasts captured.
#pragma once

#include "simulator/simulator_fixture.h"
#include "../../core/utils/request/request_test_support.h"
#include "../../core/utils/request/simulated_broker.h"

#include <gtest/gtest.h>
#include <vector>

namespace qorvi::module::test {

class BrokerSimFixture : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    core::rtest::useSimulatedBroker(*sim);
    core::BrokerRequestHooks hooks;
    headerStep.into(hooks);
    hooks.showNetworkToast = [this](const QString& message, const std::optional<QString>&, const QString&) {
      toasts.push_back(message);
    };
    core::BrokerRequestHooks::install(hooks);
  }
  void TearDown() override {
    core::rtest::leaveSimulatedBroker();
    SimulatorFixture::TearDown();
  }

  core::rtest::ScriptedHeaderStep headerStep;
  std::vector<QString> toasts;
};

}  // namespace qorvi::module::test
