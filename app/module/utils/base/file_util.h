// Whole files as bytes.
#pragma once

#include "expected/expected.h"

#include <QByteArray>
#include <QString>

namespace qorvi::module {

struct FileError {
  QString path;
  QString message;
  // The file holds more than the reader's limit.
  bool tooLarge = false;
};

class FileUtil final {
public:
  FileUtil() = delete;

  // What a read takes at most unless the caller says otherwise: files the
  // user picks (pictures, statements, imports) are never larger.
  static constexpr qint64 kDefaultMaxReadBytes = 64 * 1024 * 1024;

  // Creates the file or replaces its whole content, durably: the bytes go to a
  // temporary file beside it, which then takes its place. A missing folder or
  // a refused write is the caller's to handle; the old content stays then.
  [[nodiscard]] static Expected<void, FileError> writeDataToFile(const QByteArray& data, const QString& path);
  // The file's bytes; empty for a file that does not exist. Only a regular
  // file is read (a symlink to one included): a device, a FIFO or a socket is
  // an error without waiting on it, and so is a file holding more than
  // `maxBytes` by the time it is read, whatever its size said before. Other
  // failures (no permission, a folder) are passed on.
  [[nodiscard]] static Expected<QByteArray, FileError> readDataFromFile(const QString& path,
                                                                        qint64 maxBytes = kDefaultMaxReadBytes);
  // Standard, padded Base64 of readDataFromFile.
  [[nodiscard]] static Expected<QString, FileError> base64File(const QString& path,
                                                               qint64 maxBytes = kDefaultMaxReadBytes);
};

}  // namespace qorvi::module
