// Small typed settings under text keys, in a database file of their own.
// Several processes (one per window) share the file: every read goes to the
// file, so another process's write is seen at once, and watch() notices such
// writes while anyone listens: the system tells of a change to the file or its
// journal, then the file's change counter says whether another connection wrote.
// A write the caller does not wait for (a choice the user just made) goes
// through setLater: a thread of the store's own writes it, so a busy file
// never holds up the window.
#pragma once

#include "json/json.h"
#include "storage/result.h"
#include "storage/value.h"
#include "streams/stream.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace qorvi::storage {

class Store;

class Preferences final {
public:
  struct Options {
    int busyTimeoutMs = 5000;
    // How often watchers look for writes of other processes where the system
    // cannot tell of changes to the file.
    int pollIntervalMs = 250;
  };

  // A damaged file is reported, never wiped.
  [[nodiscard]] static Result<std::shared_ptr<Preferences>> open(const QString& path, const Options& options);
  [[nodiscard]] static Result<std::shared_ptr<Preferences>> open(const QString& path) {
    return open(path, Options{});
  }

  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // Absent when nothing is stored, or when the stored value is of another type.
  [[nodiscard]] std::optional<QString> getString(const QString& key) const;
  [[nodiscard]] std::optional<bool> getBool(const QString& key) const;
  [[nodiscard]] std::optional<qint64> getInt(const QString& key) const;
  [[nodiscard]] std::optional<double> getDouble(const QString& key) const;
  [[nodiscard]] std::optional<QStringList> getStringList(const QString& key) const;
  [[nodiscard]] std::optional<Json> getJson(const QString& key) const;
  [[nodiscard]] std::optional<Value> get(const QString& key) const;

  Status setString(const QString& key, const QString& value);
  Status setBool(const QString& key, bool value);
  Status setInt(const QString& key, qint64 value);
  Status setDouble(const QString& key, double value);
  Status setStringList(const QString& key, const QStringList& value);
  Status setJson(const QString& key, const Json& value);
  Status set(const QString& key, const Value& value);

  // Queues the write and returns at once. Queued writes land in the order they
  // were made, ahead of any later write through this object, and reads through
  // this object see them at once. A failed write is logged and leaves the file
  // as it was. Pending writes are flushed when this object goes, when the
  // application quits and at process exit.
  void setLater(const QString& key, const Value& value);
  void setStringLater(const QString& key, const QString& value);
  void setBoolLater(const QString& key, bool value);
  // Waits until every queued write has landed (or failed).
  void flush();

  Status remove(const QString& key);
  // Removes every key that starts with `prefix`, compared exactly (no pattern
  // characters, case kept); answers how many went.
  Result<qint64> removeByPrefix(const QString& prefix);
  Status clear();

  [[nodiscard]] bool containsKey(const QString& key) const;
  [[nodiscard]] QStringList keys() const;

  // The key's value after each change, from this or another process; null once
  // removed. Changes only: the current value is not replayed on listen.
  [[nodiscard]] streams::Stream<Json> watch(const QString& key);

  // The JSON form a watcher receives: texts, numbers, flags and lists as
  // themselves, JSON values as stored, null for null and unknown types.
  [[nodiscard]] static Json toJson(const std::optional<Value>& value);

  [[nodiscard]] QString path() const;

  struct Impl;

private:
  explicit Preferences(std::shared_ptr<Impl> d);
  std::shared_ptr<Impl> _d;
};

}  // namespace qorvi::storage
