// The disk side of a cacher: a box of the cache file named after the cacher.
// Writes are queued and made together, one transaction per batch: all writes
// within one write window (one loop turn when the window is 0), a later write
// of a key replacing an earlier one. Batches are made by the file's
// DiskWriter off the window's thread; until a batch is made, reads see it
// here, so every read sees every write made so far. The first disk error
// switches the mirror off for the rest of the run; the caller never sees it.
#pragma once

#include "storage/disk_writer.h"
#include "async/completer.h"
#include "clock/clock.h"
#include "storage/box.h"

#include <QHash>
#include <QString>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>

namespace qorvi::storage {
class Store;
}

namespace qorvi::cacher {

class DiskMirror final : public std::enable_shared_from_this<DiskMirror> {
public:
  // Most entries a box keeps across runs; checked once at start-up.
  static constexpr qint64 kDiskLimit = 4194304;

  struct Options {
    qint64 diskLimit = kDiskLimit;
    // How long writes gather before they are made.
    std::chrono::milliseconds writeWindow{16};
    // Keys deleted per step while trimming.
    int trimChunk = 10000;
    clock::Clock* clock = nullptr;  // the default clock when null
  };

  DiskMirror(QString name, Options options);
  // Hands over what is still queued; the writer makes it.
  ~DiskMirror();
  DiskMirror(const DiskMirror&) = delete;
  DiskMirror& operator=(const DiskMirror&) = delete;

  // Opens the box in `store` (null: stays off). A box that will not open is
  // deleted and opened once more; when that fails too the mirror stays off.
  // Then starts trimming the box down to the disk limit, without waiting.
  void open(const std::shared_ptr<storage::Store>& store);

  [[nodiscard]] const QString& name() const { return _name; }
  [[nodiscard]] bool usable() const;

  // The value as the disk will hold it once the queued writes are made;
  // nothing when absent or when the mirror is off; an error switches it off.
  [[nodiscard]] storage::Result<std::optional<storage::Value>> read(const storage::Key& key);

  // Queue a write or a deletion. The future completes when its batch has
  // been made (or dropped by a disk error).
  async::SharedFuture<void> put(const storage::Key& key, storage::Value value);
  async::SharedFuture<void> remove(const storage::Key& key);

  // An already completed write (nothing to wait for).
  [[nodiscard]] static async::SharedFuture<void> completed();

  // Hands the queued writes to the writer now.
  void flush();
  // Writes queued and not yet handed over.
  [[nodiscard]] int pendingCount() const { return int(_pending.size()); }

  // Completes when the start-up trim has ended.
  [[nodiscard]] async::SharedFuture<void> trimmed() const { return _trimmed.future(); }

  // Switches the mirror off for the rest of the run.
  void disable(const storage::Error& error);

private:
  using Writes = QHash<storage::Key, std::optional<storage::Value>>;
  struct InFlight {
    Writes writes;
    async::Completer<void> done;
  };

  async::SharedFuture<void> enqueue(const storage::Key& key, std::optional<storage::Value> value);
  [[nodiscard]] clock::Clock& clock() const;
  void trimStep();
  void onWritten(const storage::Status& status);

  QString _name;
  Options _options;
  std::shared_ptr<storage::Store> _store;
  std::shared_ptr<storage::DiskWriter> _writer;
  storage::Box _box;
  bool _usable = false;
  // Key → what the disk should hold; nothing is a deletion.
  Writes _pending;
  std::optional<async::Completer<void>> _batch;
  // Handed to the writer, oldest first; answers come back in this order.
  std::deque<InFlight> _inFlight;
  clock::Timer _flushTimer;
  async::Completer<void> _trimmed;
};

}  // namespace qorvi::cacher
