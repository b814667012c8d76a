// One live-quote registration with the market-data service, shared by the
// subscription wrappers: made when first held, changed in place when the
// subscriptions change (symbols kept in both sets are neither withdrawn nor
// asked for again), disposed when drained or destroyed.
//
// The callbacks are copied into the service's listener, which the service
// keeps alive for the length of each call: a callback may destroy the owner
// of this registration.
#pragma once

#include "app/quote/service/quote_listeners.h"

#include <vector>

namespace qorvi::ui {

class QuoteRegistration final {
public:
  struct Callbacks {
    quote::InnerObserver::OnPush onPush;
    quote::InnerObserver::OnQuoteReset onQuoteReset;
    quote::InnerObserver::OnStateChanged onStateChanged;
    quote::InnerObserver::ShouldSubscribeOnConnected shouldSubscribeOnConnected;
  };

  explicit QuoteRegistration(Callbacks callbacks);
  ~QuoteRegistration() { drain(); }
  QuoteRegistration(const QuoteRegistration&) = delete;
  QuoteRegistration& operator=(const QuoteRegistration&) = delete;

  // Registers `subscriptions` when nothing is held; otherwise replaces the held
  // ones (on the service's next loop turn; nothing when equal as sets).
  void hold(std::vector<quote::Subscriber> subscriptions);
  // Disposes the registration; nothing when none is held.
  void drain();
  [[nodiscard]] bool isHeld() const { return _handle.isRegistered(); }
  // Registrations made so far (a change in place is none).
  [[nodiscard]] int registrations() const { return _registrations; }

private:
  Callbacks _callbacks;
  quote::ObserverHandle _handle;
  int _registrations = 0;
};

}  // namespace qorvi::ui
