#include "app/core/events/events.h"

namespace qorvi::events {

streams::EventBus& eventBus() {
  static streams::EventBus bus;
  return bus;
}

}  // namespace qorvi::events
