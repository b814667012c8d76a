// Outcomes of store operations: a value or an error, never an exception.
#pragma once

#include <QString>
#include <cassert>
#include <utility>
#include <variant>

#include "expected/expected.h"

namespace qorvi::storage {

struct Error {
  enum class Code {
    Io,            // the file cannot be opened, read or written
    Corrupt,       // the file is not a sound database
    Locked,        // another connection held the database past the busy timeout
    Closed,        // the box or store was closed
    TypeMismatch,  // the stored value is of another type than asked for
    UnknownType,   // no adapter is registered for the type
    Decode,        // the adapter could not read the stored bytes
    InvalidArgument,
    Internal,
  };

  Code code = Code::Internal;
  QString message;
  QString path;  // the database file, when the error concerns one

  [[nodiscard]] QString toString() const { return path.isEmpty() ? message : message + QStringLiteral(" (") + path + u')'; }
};

template <class T>
using Result = Expected<T, Error>;
using Status = Result<void>;

}  // namespace qorvi::storage
