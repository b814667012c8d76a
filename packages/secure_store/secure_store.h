// The platform's credential store: named secret texts (sessions, private
// keys). Every operation answers a value; a store that cannot reach its
// backend says so and never keeps a secret anywhere else.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <cassert>
#include <optional>
#include <utility>
#include <variant>

#include "expected/expected.h"

namespace qorvi::secure {

struct Error {
  enum class Code {
    NoService,     // no credential service reachable
    AccessDenied,  // the service refused (locked keyring, user said no)
    Timeout,       // the service did not answer in time
    InvalidArgument,
    Failed,        // anything else the service reported
  };
  Code code = Code::Failed;
  QString message = QStringLiteral("no result");

  // Every store refuses an empty key the same way.
  [[nodiscard]] static Error emptyKey() { return Error{Code::InvalidArgument, QStringLiteral("empty secret key")}; }
};

template <class T>
using Result = Expected<T, Error>;

using Status = Result<void>;
// The secret, or nullopt when no entry has that key.
using ReadResult = Result<std::optional<QString>>;

class SecureStore {
public:
  virtual ~SecureStore() = default;

  virtual QCoro::Task<ReadResult> read(QString key) = 0;
  virtual QCoro::Task<Status> write(QString key, QString secret) = 0;
  // Removing a key that holds nothing succeeds.
  virtual QCoro::Task<Status> remove(QString key) = 0;
};

}  // namespace qorvi::secure
