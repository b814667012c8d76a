#include "app/widgets/quote/quote_registration.h"

#include "app/quote/service/quote_service.h"

namespace qorvi::ui {

QuoteRegistration::QuoteRegistration(Callbacks callbacks) : _callbacks(std::move(callbacks)) {}

void QuoteRegistration::hold(std::vector<quote::Subscriber> subscriptions) {
  if (_handle.isRegistered()) {
    _handle.setSubscriptions(std::move(subscriptions));
    return;
  }
  ++_registrations;
  _handle = quote::QuoteService::subscribeWithListener(std::move(subscriptions), _callbacks.onPush,
                                                       _callbacks.onQuoteReset, _callbacks.onStateChanged,
                                                       _callbacks.shouldSubscribeOnConnected);
}

void QuoteRegistration::drain() {
  // Moved out first: disposing may run code that asks whether we still hold it.
  quote::ObserverHandle handle = std::move(_handle);
  handle.dispose();
}

}  // namespace qorvi::ui
