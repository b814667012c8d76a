// A Caps Lock lamp the test switches: every question is answered at once
// with the state set here.
#pragma once

#include "keylamp/keylamp.h"

#include <memory>

namespace qorvi::module::test {

class FixedKeylamp final : public keylamp::KeylampPlatform {
public:
  bool on = false;
  int asked = 0;

  QCoro::Task<keylamp::CapsLockResult> getCapsLockStatus() override {
    ++asked;
    keylamp::CapsLockResult result;
    result.value = on;
    co_return result;
  }

  // Puts a fresh lamp in place; the platform owns it.
  static FixedKeylamp* install() {
    auto lamp = std::make_unique<FixedKeylamp>();
    FixedKeylamp* raw = lamp.get();
    keylamp::KeylampPlatform::setInstance(std::move(lamp));
    return raw;
  }
};

}  // namespace qorvi::module::test
