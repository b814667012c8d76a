// The cachers of this window engine, one per name for the engine's life, and
// where their disk sides live: the main window's cache file; none elsewhere.
#pragma once

#include "app/core/cacher/disk_mirror.h"
#include "async/completer.h"

#include <QString>
#include <map>
#include <memory>
#include <typeindex>

namespace qorvi::storage {
class Store;
}

namespace qorvi::cacher {

class CacherRegistry final {
public:
  struct Slot {
    std::type_index key;
    std::type_index value;
    std::shared_ptr<void> impl;
    // Completes once the cacher's `init` has ended.
    async::SharedFuture<void> ready;
  };

  [[nodiscard]] static CacherRegistry& instance();

  [[nodiscard]] Slot* find(const QString& name);
  void add(const QString& name, Slot slot);

  // The store new cachers mirror into: the cache file in the main window;
  // null in a sub-window or when the file will not open (memory only).
  [[nodiscard]] std::shared_ptr<storage::Store> diskStore() const;

  [[nodiscard]] const DiskMirror::Options& diskOptions() const { return _diskOptions; }
  // Tests: other write windows, limits or a fake clock for cachers made later.
  void setDiskOptions(const DiskMirror::Options& options) { _diskOptions = options; }
  // Tests: forgets every cacher.
  void clear() { _slots.clear(); }
  // Tests: forgets the cacher made under `name`; the next request makes a new one.
  void forget(const QString& name) { _slots.erase(name); }

  CacherRegistry(const CacherRegistry&) = delete;
  CacherRegistry& operator=(const CacherRegistry&) = delete;

private:
  CacherRegistry() = default;

  std::map<QString, Slot> _slots;
  DiskMirror::Options _diskOptions;
};

}  // namespace qorvi::cacher
