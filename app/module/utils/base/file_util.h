// Whole files as bytes.
#pragma once

#include "expected/expected.h"

#include <QByteArray>
#include <QString>

namespace qorvi::module {

struct FileError {
  QString path;
  QString message;
};

class FileUtil final {
public:
  FileUtil() = delete;

  // Creates the file or replaces its whole content, durably: the bytes go to a
  // temporary file beside it, which then takes its place. A missing folder or
  // a refused write is the caller's to handle; the old content stays then.
  [[nodiscard]] static Expected<void, FileError> writeDataToFile(const QByteArray& data, const QString& path);
  // The file's bytes; empty for a file that does not exist. Other failures
  // (no permission, a folder) are passed on.
  [[nodiscard]] static Expected<QByteArray, FileError> readDataFromFile(const QString& path);
  // Standard, padded Base64 of readDataFromFile.
  [[nodiscard]] static Expected<QString, FileError> base64File(const QString& path);
};

}  // namespace qorvi::module
