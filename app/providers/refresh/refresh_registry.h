// The listeners of one refresh scope in registration order: adding and
// removing by tag are O(1), a refresh walks a copy (callbacks may register or
// unregister others) and starts every matching callback at once.
#pragma once

#include "app/providers/refresh/refresh_listener.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <list>
#include <optional>

namespace qorvi::providers {

class RefreshRegistry final {
public:
  // A listener already present keeps its place.
  void add(const RefreshListenerPtr& listener);
  // Whether an entry with the listener's tag was removed.
  bool remove(const RefreshListener& listener);
  [[nodiscard]] bool contains(const RefreshListener& listener) const { return _index.contains(listener.tag()); }
  [[nodiscard]] qsizetype size() const { return _index.size(); }

  // Completes when every callback started (all of them, or those of `group`:
  // listeners without a group never match) has completed; fails with the
  // first failure once all have.
  [[nodiscard]] QCoro::Task<void> run(std::optional<QString> group = std::nullopt) const;

private:
  std::list<RefreshListenerPtr> _order;
  QHash<QString, std::list<RefreshListenerPtr>::iterator> _index;
};

}  // namespace qorvi::providers
