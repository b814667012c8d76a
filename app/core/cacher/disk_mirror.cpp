#include "app/core/cacher/disk_mirror.h"

#include "app_core/log/qorv_log.h"
#include "async/delay.h"
#include "async/spawn.h"
#include "storage/store.h"

namespace qorvi::cacher {

DiskMirror::DiskMirror(QString name, Options options) : _name(std::move(name)), _options(options) {
  if (_options.trimChunk < 1) {
    _options.trimChunk = 1;
  }
}

async::SharedFuture<void> DiskMirror::completed() {
  static const async::Completer<void> done = [] {
    async::Completer<void> c;
    c.complete();
    return c;
  }();
  return done.future();
}

DiskMirror::~DiskMirror() {
  flush();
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
    app_core::QORVLog::warning(
        QStringLiteral("[Cacher] %1: keeps to memory: %2").arg(_name, box.error().toString()));
    _trimmed.complete();
    return;
  }
  _store = store;
  _box = std::move(box).value();
  _usable = true;
  async::spawn(trim(weak_from_this()));
}

QCoro::Task<void> DiskMirror::trim(std::weak_ptr<DiskMirror> self) {
  // Runs in chunks, one per loop turn, so a huge box never stalls the window.
  while (auto me = self.lock()) {
    if (!me->usable()) {
      break;
    }
    const storage::Result<qint64> count = me->_box.count();
    if (!count.ok()) {
      me->disable(count.error());
      break;
    }
    const qint64 excess = *count - me->_options.diskLimit;
    if (excess <= 0) {
      break;
    }
    // The smallest keys first.
    const storage::Result<std::vector<storage::Key>> keys = me->_box.keys(std::min<qint64>(excess, me->_options.trimChunk));
    if (!keys.ok()) {
      me->disable(keys.error());
      break;
    }
    if (const storage::Status s = me->_box.removeAll(*keys); !s.ok()) {
      me->disable(s.error());
      break;
    }
    clock::Clock& c = me->clock();
    me.reset();
    QCoro::Task<void> turn = async::delay(std::chrono::milliseconds(0), c);
    co_await std::move(turn);
  }
  if (auto me = self.lock()) {
    me->_trimmed.complete();
  }
}

storage::Result<std::optional<storage::Value>> DiskMirror::read(const storage::Key& key) {
  if (!usable()) {
    return std::optional<storage::Value>();
  }
  if (const auto it = _pending.constFind(key); it != _pending.constEnd()) {
    return *it;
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
  const QHash<storage::Key, std::optional<storage::Value>> pending = std::exchange(_pending, {});
  const async::Completer<void> batch = std::move(*_batch);
  _batch.reset();
  if (usable() && !pending.isEmpty()) {
    const storage::Status s = _store->transaction([&]() -> storage::Status {
      for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        storage::Status w = it.value() ? _box.put(it.key(), *it.value()) : _box.remove(it.key());
        if (!w.ok()) {
          return w;
        }
      }
      return {};
    });
    if (!s.ok()) {
      disable(s.error());
    }
  }
  batch.complete();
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
