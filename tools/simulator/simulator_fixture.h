// GoogleTest fixture: a simulator started on free loopback ports before each
// test and stopped after it. Tests that need the push broker set withMqtt()
// in their constructor. Header-only so the library does not depend on gtest.
#pragma once

#include "simulator/simulator.h"

#include <gtest/gtest.h>
#include <memory>

namespace qorvi::sim {

class SimulatorFixture : public ::testing::Test {
protected:
  void SetUp() override {
    sim = std::make_unique<Simulator>(options);
    ASSERT_TRUE(sim->start()) << sim->errorString().toStdString();
  }
  void TearDown() override { sim.reset(); }

  void withMqtt() { options.mqtt = true; }

  Simulator::Options options;
  std::unique_ptr<Simulator> sim;
};

}  // namespace qorvi::sim
