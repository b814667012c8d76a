// The socket observers of one page (the market tab, an index container of
// the quote centre), switched on and off together: while the page is on
// screen its members are registered with the market-data service, while it is
// hidden they are withdrawn but stay members, so the next subscribeAll brings
// every one back once.
//
// A row that lives under a collection registers through it and never on its
// own as well: the collection's registration is the row's only one, so
// unsubscribeAll really withdraws the row's symbols. Only a row outside any
// collection registers directly (ObserverRegistration below does the choosing).
//
// Members are held through their life records: a member destroyed without
// removing itself is skipped and forgotten, never called. A collection that
// goes while subscribed withdraws its registrations.
#pragma once

#include "app/quote/socket/socket_observer.h"
#include "state/change_notifier.h"

#include <QPointer>
#include <memory>
#include <vector>

class QWidget;

namespace qorvi::module::market {

class ObserverCollection final : public state::ChangeNotifier {
  Q_OBJECT

public:
  ObserverCollection();
  ~ObserverCollection() override;

  // Adds `observer` (once); while subscribed it is registered at once.
  void addObserver(quote::SocketObserver& observer);
  // Deregisters `observer` while subscribed, then drops it; a non-member is ignored.
  void removeObserver(quote::SocketObserver& observer);
  // Registers every member the market-data service does not hold yet.
  void subscribeAll();
  // One registration less for every member; members stay.
  void unsubscribeAll();

  [[nodiscard]] bool subscribed() const { return _subscribed; }
  [[nodiscard]] bool contains(const quote::SocketObserver& observer) const;
  // The living members in insertion order.
  [[nodiscard]] std::vector<quote::SocketObserver*> observers() const;

private:
  struct Member {
    std::shared_ptr<quote::detail::ObserverLife> life;
    // Whether this collection's registration of the member is in force. Only
    // read where the service cannot be asked (a sub-window's registrations
    // live in the main window).
    bool registered = false;
  };

  void purgeDead();
  [[nodiscard]] bool serviceHolds(const Member& member) const;
  void registerMember(Member& member);
  [[nodiscard]] std::vector<Member>::iterator find(const quote::SocketObserver& observer);

  std::vector<Member> _observers;
  bool _subscribed = true;
};

// One observer's single registration: through the collection offered above
// a widget when there is one, directly with the quote service otherwise.
// Ending it (detach or destruction) removes that one registration; when the
// collection went first it took its registrations with it.
class ObserverRegistration final {
public:
  ObserverRegistration() = default;
  ~ObserverRegistration() { detach(); }
  ObserverRegistration(const ObserverRegistration&) = delete;
  ObserverRegistration& operator=(const ObserverRegistration&) = delete;

  // Ends any earlier registration first.
  void attach(const QWidget* widget, quote::SocketObserver& observer);
  void detach();

  [[nodiscard]] bool attached() const { return _observer != nullptr; }
  [[nodiscard]] bool throughCollection() const { return _throughCollection; }

private:
  QPointer<ObserverCollection> _collection;
  quote::SocketObserver* _observer = nullptr;
  bool _throughCollection = false;
};

}  // namespace qorvi::module::market
