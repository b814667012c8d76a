// The engine's secure credential store: one per process, the desktop's
// keychain unless a test puts another in its place. Everything that keeps a
// credential (biometric tokens, the proxy password, sessions) goes through it.
#pragma once

#include "secure_store/secure_store.h"

#include <QString>
#include <memory>

namespace qorvi::secure {

class SecureStoreHolder final {
public:
  // Entries of every window live under this service name.
  static constexpr const char* kServiceName = "com.qorv.qorvi";

  [[nodiscard]] static SecureStoreHolder& instance();

  // The keychain store, created on first use, or the one set for tests.
  [[nodiscard]] SecureStore& store();
  [[nodiscard]] std::shared_ptr<SecureStore> shared();

  // Tests put an in-memory store here; nullptr brings back the keychain.
  void setStoreForTesting(std::shared_ptr<SecureStore> store);

  SecureStoreHolder(const SecureStoreHolder&) = delete;
  SecureStoreHolder& operator=(const SecureStoreHolder&) = delete;

private:
  SecureStoreHolder() = default;
  std::shared_ptr<SecureStore> _store;
};

}  // namespace qorvi::secure
