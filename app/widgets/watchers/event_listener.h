// Passes every event of type E on a bus to a handler while it exists. The bus
// and the handler given at construction are the ones used for its whole life.
#pragma once

#include "app/widgets/watchers/single_child_host.h"
#include "streams/event_bus.h"

#include <functional>

namespace qorvi::ui {

template <class E>
class EventListener final : public SingleChildHost {
public:
  using Handler = std::function<void(const E&)>;

  EventListener(QWidget* child, streams::EventBus& bus, Handler handler, QWidget* parent = nullptr)
      : SingleChildHost(child, parent) {
    if (handler) _subscription = bus.on<E>(std::move(handler));
  }

private:
  streams::Subscription _subscription;  // cancelled with the widget
};

}  // namespace qorvi::ui
