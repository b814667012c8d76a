// The order book listens to the first-level hot keys: its tests run with an
// in-memory native side, installed once for the test program.
#pragma once

#include "packages/hot_keys/fake_hot_keys_platform.h"

#include <gtest/gtest.h>
#include <memory>

namespace handicap_test {

class HotKeysEnvironment final : public ::testing::Environment {
public:
  void SetUp() override {
    qorvi::hot_keys::HotKeysManager::setInstance(std::make_unique<qorvi::hot_keys::HotKeysManager>(platform));
  }
  void TearDown() override { qorvi::hot_keys::HotKeysManager::setInstance(nullptr); }
  qorvi::hot_keys::test::FakeHotKeysPlatform platform;
};

inline HotKeysEnvironment* hotKeysEnvironment() {
  static auto* environment =
      static_cast<HotKeysEnvironment*>(::testing::AddGlobalTestEnvironment(new HotKeysEnvironment));
  return environment;
}

inline const bool kHotKeysInstalled = (hotKeysEnvironment(), true);

}  // namespace handicap_test
