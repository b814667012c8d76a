// A typed event bus for one engine. fire() returns at once; each event is
// delivered later on the same loop, in firing order, to the handlers that were
// subscribed when it was fired and are still subscribed (no replay). A handler for type B hears events of type B and, when B
// derives from BusEvent, of every type derived from B. onAny() hears everything.
#pragma once

#include "streams/broadcast_stream.h"
#include "streams/stream.h"

#include <QThread>
#include <typeindex>
#include <typeinfo>

namespace qorvi::streams {

// Root for events that form a family: a handler for a base hears the derived ones.
class BusEvent {
public:
  virtual ~BusEvent() = default;

protected:
  BusEvent() = default;
  BusEvent(const BusEvent&) = default;
  BusEvent& operator=(const BusEvent&) = default;
};

// One fired event as the bus carries it.
class EventEnvelope final {
public:
  EventEnvelope(std::shared_ptr<const void> holder, std::type_index type, const void* exact,
                const BusEvent* family)
      : _holder(std::move(holder)), _type(type), _exact(exact), _family(family) {}

  [[nodiscard]] std::type_index type() const noexcept { return _type; }
  // The event seen as E: its exact type, or a BusEvent base of it; null otherwise.
  template <class E>
  [[nodiscard]] const E* as() const noexcept {
    if (_type == std::type_index(typeid(E))) {
      return static_cast<const E*>(_exact);
    }
    if constexpr (std::is_base_of_v<BusEvent, E>) {
      if (_family) {
        return dynamic_cast<const E*>(_family);
      }
    }
    return nullptr;
  }

private:
  std::shared_ptr<const void> _holder;
  std::type_index _type;
  const void* _exact;
  const BusEvent* _family;
};

class EventBus final {
public:
  EventBus();
  ~EventBus();
  EventBus(const EventBus&) = delete;
  EventBus& operator=(const EventBus&) = delete;

  template <class E>
  void fire(E event) {
    using T = std::decay_t<E>;
    assertOwnerThread();
    if (!_core->hasListener()) {
      return;  // nobody could ever receive it
    }
    auto held = std::make_shared<const T>(std::move(event));
    const BusEvent* family = nullptr;
    if constexpr (std::is_base_of_v<BusEvent, T>) {
      family = held.get();
    }
    const void* exact = held.get();
    _core->post(EventEnvelope(std::move(held), std::type_index(typeid(T)), exact, family));
  }

  template <class E>
  [[nodiscard]] Subscription on(std::function<void(const E&)> handler) {
    assertOwnerThread();
    return _core->listen(
        [handler = std::move(handler)](const EventEnvelope& env) {
          if (const E* ev = env.template as<E>()) {
            handler(*ev);
          }
        },
        {});
  }

  // The events of one type as a stream; listen to it and keep the subscription.
  template <class E>
  [[nodiscard]] Stream<E> on() const {
    return stream<E>();
  }

  [[nodiscard]] Subscription onAny(std::function<void(const EventEnvelope&)> handler);

  // The events of one type as a stream (for map/where/distinct).
  template <class E>
  [[nodiscard]] Stream<E> stream() const {
    return Stream<EventEnvelope>(_core).map([](const EventEnvelope& env) -> const E* { return env.template as<E>(); })
        .where([](const E* ev) { return ev != nullptr; })
        .map([](const E* ev) { return *ev; });
  }

  [[nodiscard]] bool hasListener() const noexcept { return _core->hasListener(); }

private:
  void assertOwnerThread() const;

  std::shared_ptr<detail::QueuedCore<EventEnvelope>> _core;
};

}  // namespace qorvi::streams
