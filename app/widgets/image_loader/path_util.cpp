#include "app/widgets/image_loader/path_util.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <cstdio>

namespace qorvi::image {

QString PathUtil::getCacheDir() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  const QString dir = QDir(documents).filePath(QStringLiteral("files"));
  if (!QDir().mkpath(dir)) {
    std::fprintf(stderr, "PathUtil.getCacheDir up exception: cannot create %s\n", qPrintable(dir));
    return documents;
  }
  return dir;
}

QString PathUtil::getImgFileCacheKey(const QString& url) {
  const QUrl parsed(url, QUrl::StrictMode);
  const QByteArray whole = parsed.isValid() ? parsed.adjusted(QUrl::RemoveFragment).toEncoded() : url.toUtf8();
  return QString::fromLatin1(QCryptographicHash::hash(whole, QCryptographicHash::Sha256).toHex());
}

bool PathUtil::isCacheFileName(const QString& name) {
  if (name.size() != 64) return false;
  for (const QChar c : name) {
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  }
  return true;
}

QStringList PathUtil::applicationRoots() {
  QStringList roots{QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
  const QString assets = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets"));
  if (QFileInfo(assets).isDir()) roots << assets;
  return roots;
}

QString PathUtil::insideRoots(const QString& path, const QStringList& roots) {
  const QString canonical = QFileInfo(path).canonicalFilePath();
  if (canonical.isEmpty()) return {};
  for (const QString& root : roots) {
    const QString base = QFileInfo(root).canonicalFilePath();
    if (!base.isEmpty() && canonical.startsWith(base + QLatin1Char('/'))) return canonical;
  }
  return {};
}

}  // namespace qorvi::image
