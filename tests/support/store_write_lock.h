// Another connection holding the write lock of a store file from a thread of
// its own, so writes to that file wait until it lets go. It lets go on
// release(), or by itself after `giveUpMs` so a test that blocks on a write
// still ends (and then fails on what it checks).
#pragma once

#include "storage/store.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace qorvi::test {

class StoreWriteLock final {
public:
  explicit StoreWriteLock(const QString& path, int giveUpMs = 5000) {
    std::promise<void> locked;
    std::future<void> lockedFuture = locked.get_future();
    _thread = std::thread([this, path, giveUpMs, locked = std::move(locked)]() mutable {
      auto store = storage::Store::open(path);
      if (!store.ok()) {
        locked.set_value();
        _held = false;
        return;
      }
      (void)(*store)->transaction([&] {
        locked.set_value();
        (void)_release.get_future().wait_for(std::chrono::milliseconds(giveUpMs));
        _held = false;
      });
    });
    lockedFuture.wait();
  }
  ~StoreWriteLock() { release(); }
  StoreWriteLock(const StoreWriteLock&) = delete;
  StoreWriteLock& operator=(const StoreWriteLock&) = delete;

  // Whether the lock is still held: false once released or given up.
  [[nodiscard]] bool held() const { return _held; }

  void release() {
    if (!_thread.joinable()) return;
    _release.set_value();
    _thread.join();
  }

private:
  std::atomic<bool> _held{true};
  std::promise<void> _release;
  std::thread _thread;
};

}  // namespace qorvi::test
