#include "app/module/utils/market/observer_collection.h"

#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_manager.h"
#include "state/provider_scope.h"

#include <algorithm>
#include <utility>

namespace qorvi::module::market {

using quote::QuoteService;
using quote::SocketManager;
using quote::SocketObserver;

ObserverCollection::ObserverCollection() = default;
ObserverCollection::~ObserverCollection() {
  if (!_subscribed) return;
  for (const Member& m : _observers) {
    if (m.life->observer && m.registered) QuoteService::removeObserver(*m.life->observer);
  }
}

auto ObserverCollection::find(const SocketObserver& observer) -> std::vector<Member>::iterator {
  return std::find_if(_observers.begin(), _observers.end(),
                      [&](const Member& m) { return m.life->observer == &observer; });
}

void ObserverCollection::purgeDead() {
  std::erase_if(_observers, [](const Member& m) { return m.life->observer == nullptr; });
}

bool ObserverCollection::contains(const SocketObserver& observer) const {
  return std::any_of(_observers.begin(), _observers.end(),
                     [&](const Member& m) { return m.life->observer == &observer; });
}

std::vector<SocketObserver*> ObserverCollection::observers() const {
  std::vector<SocketObserver*> out;
  for (const Member& m : _observers) {
    if (m.life->observer) out.push_back(m.life->observer);
  }
  return out;
}

bool ObserverCollection::serviceHolds(const Member& member) const {
  // A sub-window has no registry of its own (containsObserver is always false
  // there): what this collection registered is what the main window holds.
  if (!SocketManager::shared().initialized()) return member.registered;
  return SocketManager::shared().containsObserver(*member.life->observer);
}

void ObserverCollection::registerMember(Member& member) {
  // The reference registration's token owns nothing; dropping it keeps the registration.
  (void)SocketManager::shared().addObserver(*member.life->observer);
  member.registered = true;
}

void ObserverCollection::addObserver(SocketObserver& observer) {
  purgeDead();
  if (find(observer) != _observers.end()) return;
  _observers.push_back(Member{observer.life(), false});
  if (!_subscribed) return;
  (void)QuoteService::addObserver(observer);
  _observers.back().registered = true;
}

void ObserverCollection::removeObserver(SocketObserver& observer) {
  const auto it = find(observer);
  if (it == _observers.end()) return;
  if (_subscribed) QuoteService::removeObserver(observer);
  _observers.erase(it);
}

void ObserverCollection::subscribeAll() {
  _subscribed = true;
  purgeDead();
  for (Member& m : _observers) {
    if (!serviceHolds(m)) registerMember(m);
  }
}

void ObserverCollection::unsubscribeAll() {
  _subscribed = false;
  purgeDead();
  // Copied: a member's withdrawal may run code that removes members.
  const std::vector<Member> members = _observers;
  for (const Member& m : members) {
    if (SocketObserver* o = m.life->observer) SocketManager::shared().removeObserver(*o, false);
  }
  for (Member& m : _observers) m.registered = false;
}

void ObserverRegistration::attach(const QWidget* widget, SocketObserver& observer) {
  detach();
  _observer = &observer;
  _collection = state::maybeRead<ObserverCollection>(widget);
  _throughCollection = _collection != nullptr;
  if (_collection) {
    _collection->addObserver(observer);
  } else {
    (void)QuoteService::addObserver(observer);
  }
}

void ObserverRegistration::detach() {
  SocketObserver* observer = std::exchange(_observer, nullptr);
  if (!observer) return;
  if (!_throughCollection) {
    QuoteService::removeObserver(*observer);
  } else if (_collection) {
    _collection->removeObserver(*observer);
  }
  _collection = nullptr;
  _throughCollection = false;
}

}  // namespace qorvi::module::market
