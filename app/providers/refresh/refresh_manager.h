// Refreshing what is on screen. Reloadable views register their callback
// while they are visible (RefreshContainer); a refresh runs the callbacks of
// the window's visible views, or of those of one group. No timer: every
// refresh is started by a caller. One manager per window engine.
//
// RefreshProvider is the same registry for one card: the card's view model
// creates it, the card offers it to its subtree, and the card's refresh runs
// only the views inside that card.
#pragma once

#include "app/providers/refresh/refresh_registry.h"
#include "state/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace qorvi::providers {

class RefreshManager final {
public:
  [[nodiscard]] static RefreshManager& shared();

  void register_(const RefreshListenerPtr& listener) { _registry.add(listener); }
  bool unregister(const RefreshListener& listener) { return _registry.remove(listener); }
  [[nodiscard]] bool isRegistered(const RefreshListener& listener) const { return _registry.contains(listener); }
  [[nodiscard]] qsizetype size() const { return _registry.size(); }

  [[nodiscard]] QCoro::Task<void> refresh() const { return _registry.run(); }
  [[nodiscard]] QCoro::Task<void> refreshByGroup(const QString& group) const { return _registry.run(group); }

private:
  RefreshRegistry _registry;
};

// Never notifies; a change notifier so that a card can offer it by type.
class RefreshProvider final : public state::ChangeNotifier {
  Q_OBJECT

public:
  using state::ChangeNotifier::ChangeNotifier;

  void register_(const RefreshListenerPtr& listener) { _registry.add(listener); }
  bool unregister(const RefreshListener& listener) { return _registry.remove(listener); }
  [[nodiscard]] bool isRegistered(const RefreshListener& listener) const { return _registry.contains(listener); }

  [[nodiscard]] QCoro::Task<void> refresh() const { return _registry.run(); }

private:
  RefreshRegistry _registry;
};

}  // namespace qorvi::providers
