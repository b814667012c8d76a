// SecureStore in memory, for tests: can be told to fail like an unreachable
// keychain does.
#pragma once

#include "secure_store/secure_store.h"

#include <QHash>

namespace qorvi::secure {

class MemoryStore final : public SecureStore {
public:
  MemoryStore() = default;

  QCoro::Task<ReadResult> read(QString key) override;
  QCoro::Task<Status> write(QString key, QString secret) override;
  QCoro::Task<Status> remove(QString key) override;

  // Every later operation answers this error until cleared with nullopt.
  void setFailure(std::optional<Error> error) { _failure = std::move(error); }
  [[nodiscard]] const QHash<QString, QString>& entries() const { return _entries; }

private:
  QHash<QString, QString> _entries;
  std::optional<Error> _failure;
};

}  // namespace qorvi::secure
