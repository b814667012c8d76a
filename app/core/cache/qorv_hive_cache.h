// Typed reads and writes over the box of a subclass (the per-user cache).
// A value stored as another type never fails a read: the reader logs a
// warning and answers its default.
#pragma once

#include "app/core/cache/cache_error.h"
#include "storage/box.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

namespace qorvi::cache {

class QORVHiveCache {
public:
  virtual ~QORVHiveCache() = default;

  // The default when nothing is stored.
  [[nodiscard]] CacheResult<bool> getBool(const QString& key, bool defaultValue) const;
  // "" when nothing is stored.
  [[nodiscard]] CacheResult<QString> getString(const QString& key) const;
  // 0 when nothing is stored.
  [[nodiscard]] CacheResult<qint64> getInt(const QString& key) const;
  // Nothing when nothing, or something other than a list of texts, is stored.
  [[nodiscard]] CacheResult<std::optional<QStringList>> getStringList(const QString& key) const;

  // Each ends once written.
  [[nodiscard]] QCoro::Task<CacheStatus> setBool(QString key, bool value);
  [[nodiscard]] QCoro::Task<CacheStatus> setString(QString key, QString value);
  [[nodiscard]] QCoro::Task<CacheStatus> setStringList(QString key, QStringList value);
  [[nodiscard]] QCoro::Task<CacheStatus> setInt(QString key, qint64 value);
  // Nothing stored under the key afterwards.
  [[nodiscard]] QCoro::Task<CacheStatus> remove(QString key);

protected:
  QORVHiveCache() = default;

  // The box reads and writes go to; nothing before it was opened.
  [[nodiscard]] virtual std::optional<storage::Box> hiveBox() const = 0;
  // Names the box in the error of a read before it was opened.
  [[nodiscard]] virtual QString hiveName() const = 0;

private:
  [[nodiscard]] CacheStatus write(const QString& key, const storage::Value& value);
};

}  // namespace qorvi::cache
