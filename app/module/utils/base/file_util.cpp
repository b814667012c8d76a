#include "app/module/utils/base/file_util.h"

#include "utils/bounded_read.h"

#include <QFile>
#include <QSaveFile>

namespace qorvi::module {

Expected<void, FileError> FileUtil::writeDataToFile(const QByteArray& data, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return FileError{path, file.errorString()};
  }
  if (file.write(data) != data.size()) {
    const QString message = file.errorString();
    file.cancelWriting();
    return FileError{path, message};
  }
  // Flushes and renames over the target; nothing is replaced when it fails.
  if (!file.commit()) {
    return FileError{path, file.errorString()};
  }
  return {};
}

Expected<QByteArray, FileError> FileUtil::readDataFromFile(const QString& path, qint64 maxBytes) {
  auto read = utils::readRegularFile(path, maxBytes);
  if (auto* bytes = std::get_if<QByteArray>(&read)) return std::move(*bytes);
  const auto& why = std::get<utils::ReadFailure>(read);
  if (why.kind == utils::ReadFailure::Kind::missing) return QByteArray();
  return FileError{path, why.message, why.kind == utils::ReadFailure::Kind::tooLarge};
}

Expected<QString, FileError> FileUtil::base64File(const QString& path, qint64 maxBytes) {
  Expected<QByteArray, FileError> bytes = readDataFromFile(path, maxBytes);
  if (!bytes) {
    return bytes.error();
  }
  return QString::fromLatin1(bytes->toBase64());
}

}  // namespace qorvi::module
