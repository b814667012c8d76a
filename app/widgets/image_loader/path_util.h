// Where downloaded icons are kept and under which name, and which local
// files an icon source may name.
#pragma once

#include <QString>
#include <QStringList>

namespace qorvi::image {

struct PathUtil {
  // "files" under the application's data folder, made when missing. When it
  // cannot be made the data folder itself.
  [[nodiscard]] static QString getCacheDir();
  // The lower-case hex SHA-256 of the whole address (scheme, host, port, path
  // and query; the fragment is no part of the picture), so two hosts' equal
  // paths and two versions of one path never share a file. An address that
  // does not parse is hashed as it is.
  [[nodiscard]] static QString getImgFileCacheKey(const QString& url);
  // Whether `name` is a finished cache file (and not a download's leftover).
  [[nodiscard]] static bool isCacheFileName(const QString& name);
  // The application's own folders: its data folder (the cache included) and
  // its installed assets.
  [[nodiscard]] static QStringList applicationRoots();
  // The canonical path of `path` when it lies inside one of `roots`; empty
  // otherwise (or when it does not exist).
  [[nodiscard]] static QString insideRoots(const QString& path, const QStringList& roots);
};

}  // namespace qorvi::image
