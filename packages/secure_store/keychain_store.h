// SecureStore on the desktop's keychain through QtKeychain (the Secret Service
// on Linux). Entries live under the service name given at construction.
#pragma once

#include "secure_store/secure_store.h"

#include <chrono>

namespace qorvi::secure {

class KeychainStore final : public SecureStore {
public:
  // `timeout` bounds each operation: a keyring that waits on a prompt nobody
  // answers, or a bus that never replies, ends as Timeout.
  explicit KeychainStore(QString service, std::chrono::milliseconds timeout = std::chrono::seconds(20));

  [[nodiscard]] QString service() const { return _service; }

  QCoro::Task<ReadResult> read(QString key) override;
  QCoro::Task<Status> write(QString key, QString secret) override;
  QCoro::Task<Status> remove(QString key) override;

private:
  QString _service;
  std::chrono::milliseconds _timeout;
};

}  // namespace qorvi::secure
