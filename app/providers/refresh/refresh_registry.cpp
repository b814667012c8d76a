#include "app/providers/refresh/refresh_registry.h"

#include "async/when_all.h"

#include <vector>

namespace qorvi::providers {

void RefreshRegistry::add(const RefreshListenerPtr& listener) {
  if (!listener || _index.contains(listener->tag())) return;
  _order.push_back(listener);
  _index.insert(listener->tag(), std::prev(_order.end()));
}

bool RefreshRegistry::remove(const RefreshListener& listener) {
  const auto it = _index.constFind(listener.tag());
  if (it == _index.constEnd()) return false;
  _order.erase(it.value());
  _index.erase(it);
  return true;
}

QCoro::Task<void> RefreshRegistry::run(std::optional<QString> group) const {
  // Taken before the first callback starts: the walk sees the registry as it was.
  std::vector<QCoro::Task<void>> tasks;
  tasks.reserve(_order.size());
  std::vector<RefreshListenerPtr> running;
  running.reserve(_order.size());
  for (const RefreshListenerPtr& listener : _order) {
    if (group && listener->group() != group) continue;
    running.push_back(listener);
  }
  // The listeners are held until every callback completed.
  for (const RefreshListenerPtr& listener : running) tasks.push_back(listener->run());
  co_await async::whenAll(std::move(tasks));
}

}  // namespace qorvi::providers
