#include "app/core/base/has_loadable_children_mixin.h"

#include "async/when_all.h"

#include <algorithm>

namespace qorvi::base {

QCoro::Task<bool> HasLoadableChildrenMixin::loadData() { return loadAll(loadableKeys(), extraLoadables()); }

QCoro::Task<bool> HasLoadableChildrenMixin::loadDataByKeys(std::vector<LoadableKey> keys,
                                                           std::vector<QCoro::Task<bool>> extra) {
  return loadAll(std::move(keys), std::move(extra));
}

QCoro::Task<bool> HasLoadableChildrenMixin::loadAll(std::vector<LoadableKey> keys,
                                                    std::vector<QCoro::Task<bool>> extra) {
  std::vector<QCoro::Task<bool>> loads;
  loads.reserve(keys.size() + extra.size());
  for (const auto& key : keys) {
    if (LoadableMixin* part = key.currentState()) loads.push_back(part->loadData());
  }
  for (auto& load : extra) loads.push_back(std::move(load));
  const std::vector<bool> results = co_await async::whenAll(std::move(loads));
  co_return std::all_of(results.begin(), results.end(), [](bool ok) { return ok; });
}

}  // namespace qorvi::base
