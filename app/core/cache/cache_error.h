// Outcomes of the global and per-user caches: a value or what stopped it.
#pragma once

#include "expected/expected.h"
#include "storage/result.h"

#include <QString>

namespace qorvi::cache {

struct CacheError {
  enum class Code {
    Uninitialised,    // the box was not opened yet (or not in this window)
    Storage,          // the store failed; `storage` says how
    InvalidArgument,  // a request that names nothing to do
  };
  Code code = Code::Uninitialised;
  QString message;
  storage::Error storage;

  [[nodiscard]] static CacheError uninitialised(const QString& what) {
    return {Code::Uninitialised, QStringLiteral("%1 is not initialised").arg(what), {}};
  }
  [[nodiscard]] static CacheError fromStorage(const storage::Error& error) {
    return {Code::Storage, error.toString(), error};
  }
  [[nodiscard]] QString toString() const { return message; }
};

template <class T>
using CacheResult = Expected<T, CacheError>;
using CacheStatus = Expected<void, CacheError>;

}  // namespace qorvi::cache
