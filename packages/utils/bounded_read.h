// Reading a whole file that comes from outside (picked by the user, dropped
// on a window): only a regular file, and never more than the caller's limit,
// so a device, a FIFO or a file that keeps growing cannot block a thread or
// exhaust memory.
#pragma once

#include <QByteArray>
#include <QString>
#include <variant>

namespace qorvi::utils {

struct ReadFailure {
  enum class Kind { missing, notRegular, tooLarge, io };
  Kind kind = Kind::io;
  QString message;
};

// The file's bytes, or why not. The type is checked on the opened file
// (a symlink to a regular file is followed), a FIFO is opened without
// waiting for a writer, and at most `maxBytes` + 1 bytes are read whatever
// the size said before.
[[nodiscard]] std::variant<QByteArray, ReadFailure> readRegularFile(const QString& path, qint64 maxBytes);

}  // namespace qorvi::utils
