#include "secure_store/memory_store.h"

namespace qorvi::secure {

QCoro::Task<ReadResult> MemoryStore::read(QString key) {
  if (_failure) {
    co_return *_failure;
  }
  if (key.isEmpty()) {
    co_return Error::emptyKey();
  }
  auto it = _entries.constFind(key);
  co_return it == _entries.cend() ? std::optional<QString>() : std::optional<QString>(*it);
}

QCoro::Task<Status> MemoryStore::write(QString key, QString secret) {
  if (_failure) {
    co_return *_failure;
  }
  if (key.isEmpty()) {
    co_return Error::emptyKey();
  }
  _entries.insert(key, secret);
  co_return Status();
}

QCoro::Task<Status> MemoryStore::remove(QString key) {
  if (_failure) {
    co_return *_failure;
  }
  if (key.isEmpty()) {
    co_return Error::emptyKey();
  }
  _entries.remove(key);
  co_return Status();
}

}  // namespace qorvi::secure
