#include "app/core/storage/secure_store_holder.h"

#include "secure_store/keychain_store.h"

namespace qorvi::secure {

SecureStoreHolder& SecureStoreHolder::instance() {
  static SecureStoreHolder holder;
  return holder;
}

SecureStore& SecureStoreHolder::store() { return *shared(); }

std::shared_ptr<SecureStore> SecureStoreHolder::shared() {
  if (!_store) _store = std::make_shared<KeychainStore>(QString::fromLatin1(kServiceName));
  return _store;
}

void SecureStoreHolder::setStoreForTesting(std::shared_ptr<SecureStore> store) { _store = std::move(store); }

}  // namespace qorvi::secure
