#include "app/core/cacher/disk_mirror.h"

#include "app_core/log/qorv_log.h"
#include "storage/store.h"

namespace qorvi::cacher {

async::SharedFuture<void> DiskMirror::completed() {
  static const async::Completer<void> done = [] {
    async::Completer<void> c;
    c.complete();
    return c;
  }();
  return done.future();
}

DiskMirror::DiskMirror(QString name, Options options) : _name(std::move(name)), _options(options) {
  if (_options.trimChunk < 1) {
    _options.trimChunk = 1;
  }
}

DiskMirror::~DiskMirror() {
  flush();
  for (InFlight& f : _inFlight) {
    f.done.complete();
  }
  _trimmed.complete();
}

clock::Clock& DiskMirror::clock() const {
  return _options.clock != nullptr ? *_options.clock : clock::defaultClock();
}

bool DiskMirror::usable() const { return _usable && _box.isOpen(); }

void DiskMirror::open(const std::shared_ptr<storage::Store>& store) {
  if (!store) {
    _trimmed.complete();
    return;
  }
  storage::Result<storage::Box> box = store->box(_name);
  if (!box.ok()) {
    app_core::QORVLog::warning(QStringLiteral("[Cacher] %1: box not opened, making it again: %2")
                                   .arg(_name, box.error().toString()));
    (void)store->deleteBox(_name);
    box = store->box(_name);
  }
  if (!box.ok()) {
    app_core::QORVLog::warning(QStringLiteral("[Cacher] %1: keeps to memory: %2").arg(_name, box.error().toString()));
    _trimmed.complete();
    return;
  }
  _store = store;
  _writer = storage::DiskWriter::forFile(store->path());
  _box = std::move(box).value();
  _usable = true;
  trimStep();
}

void DiskMirror::trimStep() {
  // Step by step on the writer, so a huge box holds up neither the window
  // nor the cacher's own writes for long.
  _writer->trimStep(_name, _options.diskLimit, _options.trimChunk,
                    [weak = weak_from_this()](const storage::Result<qint64>& left) {
                      auto me = weak.lock();
                      if (!me) {
                        return;
                      }
                      if (!left.ok()) {
                        me->disable(left.error());
                      } else if (*left > 0 && me->usable()) {
                        me->trimStep();
                        return;
                      }
                      me->_trimmed.complete();
                    });
}

storage::Result<std::optional<storage::Value>> DiskMirror::read(const storage::Key& key) {
  if (!usable()) {
    return std::optional<storage::Value>();
  }
  if (const auto it = _pending.constFind(key); it != _pending.constEnd()) {
    return *it;
  }
  for (auto f = _inFlight.crbegin(); f != _inFlight.crend(); ++f) {
    if (const auto it = f->writes.constFind(key); it != f->writes.constEnd()) {
      return *it;
    }
  }
  storage::Result<std::optional<storage::Value>> stored = _box.get(key);
  if (!stored.ok()) {
    disable(stored.error());
  }
  return stored;
}

async::SharedFuture<void> DiskMirror::put(const storage::Key& key, storage::Value value) {
  return enqueue(key, std::move(value));
}

async::SharedFuture<void> DiskMirror::remove(const storage::Key& key) { return enqueue(key, std::nullopt); }

async::SharedFuture<void> DiskMirror::enqueue(const storage::Key& key, std::optional<storage::Value> value) {
  if (!usable()) {
    return completed();
  }
  _pending.insert(key, std::move(value));
  if (!_batch) {
    _batch.emplace();
    _flushTimer = clock().singleShot(_options.writeWindow, [weak = weak_from_this()] {
      if (auto me = weak.lock()) {
        me->flush();
      }
    });
  }
  return _batch->future();
}

void DiskMirror::flush() {
  _flushTimer.stop();
  if (!_batch) {
    return;
  }
  Writes writes = std::exchange(_pending, {});
  async::Completer<void> batch = std::move(*_batch);
  _batch.reset();
  if (!usable() || writes.isEmpty()) {
    batch.complete();
    return;
  }
  storage::DiskWriter::Batch ops;
  ops.reserve(writes.size());
  for (auto it = writes.cbegin(); it != writes.cend(); ++it) {
    ops.push_back({it.key(), it.value()});
  }
  _inFlight.push_back({std::move(writes), batch});
  _writer->write(_name, std::move(ops), [weak = weak_from_this()](const storage::Status& status) {
    if (auto me = weak.lock()) {
      me->onWritten(status);
    }
  });
}

void DiskMirror::onWritten(const storage::Status& status) {
  if (_inFlight.empty()) {
    return;
  }
  const async::Completer<void> done = _inFlight.front().done;
  _inFlight.pop_front();
  if (!status.ok()) {
    disable(status.error());
  }
  done.complete();
}

void DiskMirror::disable(const storage::Error& error) {
  if (!_usable) {
    return;
  }
  _usable = false;
  // The queued writes go nowhere now; the memory cache still has their values.
  _pending.clear();
  app_core::QORVLog::warning(
      QStringLiteral("[Cacher] %1: disk switched off for this run: %2").arg(_name, error.toString()));
}

}  // namespace qorvi::cacher
