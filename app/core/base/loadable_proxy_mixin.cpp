#include "app/core/base/loadable_proxy_mixin.h"

namespace qorvi::base {

QCoro::Task<bool> LoadableProxyMixin::loadData() { return loadThrough(proxiedKey()); }

QCoro::Task<bool> LoadableProxyMixin::loadThrough(std::optional<LoadableKey> key) {
  if (!key) co_return false;
  LoadableMixin* part = key->currentState();
  if (!part) co_return true;
  co_return co_await part->loadData();
}

}  // namespace qorvi::base
