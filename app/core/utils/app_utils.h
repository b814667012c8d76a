// The engine's utility holder. It carries the application event bus on which
// every application event except the IPO status travels.
#pragma once

#include "streams/event_bus.h"

namespace qorvi {

class AppUtils final {
public:
  // The single instance of this engine, made on first use with its bus.
  [[nodiscard]] static AppUtils& instance();

  [[nodiscard]] streams::EventBus& eventBus() { return _eventBus; }

  AppUtils(const AppUtils&) = delete;
  AppUtils& operator=(const AppUtils&) = delete;

private:
  AppUtils() = default;
  streams::EventBus _eventBus;
};

}  // namespace qorvi
