#include "app/module/utils/base/file_util.h"

#include <QFile>
#include <QFileInfo>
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

Expected<QByteArray, FileError> FileUtil::readDataFromFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) {
    return QByteArray();
  }
  if (info.isDir()) {
    return FileError{path, QStringLiteral("is a folder")};
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return FileError{path, file.errorString()};
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    return FileError{path, file.errorString()};
  }
  return bytes;
}

Expected<QString, FileError> FileUtil::base64File(const QString& path) {
  Expected<QByteArray, FileError> bytes = readDataFromFile(path);
  if (!bytes) {
    return bytes.error();
  }
  return QString::fromLatin1(bytes->toBase64());
}

}  // namespace qorvi::module
