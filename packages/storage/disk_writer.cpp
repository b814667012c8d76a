#include "storage/disk_writer.h"

#include "storage/store.h"

#include <QHash>
#include <algorithm>

namespace qorvi::storage {

std::shared_ptr<DiskWriter> DiskWriter::forFile(const QString& path) {
  return forFile(path, Store::Options{}.busyTimeoutMs);
}

std::shared_ptr<DiskWriter> DiskWriter::forFile(const QString& path, int busyTimeoutMs) {
  // Window thread only.
  static QHash<QString, std::weak_ptr<DiskWriter>> writers;
  if (auto w = writers.value(path).lock()) {
    return w;
  }
  auto w = std::make_shared<DiskWriter>(path, busyTimeoutMs);
  writers.insert(path, w);
  return w;
}

DiskWriter::DiskWriter(QString path, int busyTimeoutMs) : _path(std::move(path)), _busyTimeoutMs(busyTimeoutMs) { _thread = std::thread([this] { loop(); }); }

DiskWriter::~DiskWriter() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_one();
  _thread.join();
}

void DiskWriter::post(std::function<void()> job) {
  {
    std::lock_guard lock(_mutex);
    _jobs.push_back(Job{std::move(job), {}, {}});
  }
  _wake.notify_one();
}

void DiskWriter::runCoalesced(QString box, Work work) {
  {
    std::lock_guard lock(_mutex);
    _jobs.push_back(Job{{}, std::move(box), std::move(work)});
  }
  _wake.notify_one();
}

void DiskWriter::loop() {
  for (;;) {
    Job job;
    std::vector<Work> group;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
      if (_jobs.empty()) {
        break;  // stopping, and everything given has been made
      }
      job = std::move(_jobs.front());
      _jobs.pop_front();
      if (job.coalesced) {
        group.push_back(std::move(job.coalesced));
        // The ones right behind it, for the same box; any other job ends the group.
        while (!_jobs.empty() && group.size() < kMaxCoalesced && _jobs.front().coalesced &&
               _jobs.front().coalescedBox == job.coalescedBox) {
          group.push_back(std::move(_jobs.front().coalesced));
          _jobs.pop_front();
        }
      }
    }
    if (group.empty()) {
      job.run();
    } else {
      runGroup(job.coalescedBox, group);
    }
  }
  _store.reset();
}

void DiskWriter::runGroup(const QString& box, std::vector<Work>& works) {
  Result<Box> b = _store ? _store->box(box) : boxOf(box);
  std::vector<std::function<void()>> thens;
  bool together = false;
  if (b.ok() && _store && works.size() > 1) {
    const Status s = _store->transaction([&]() -> Status {
      for (Work& work : works) {
        thens.push_back(work(b));
      }
      return {};
    });
    together = s.ok();
    if (!together) {
      thens.clear();  // rolled back: what they said no longer holds
    }
  }
  if (!together) {
    for (Work& work : works) {
      thens.push_back(work(b));
    }
  }
  for (std::function<void()>& then : thens) {
    if (then) {
      reply(std::move(then));
    }
  }
}

void DiskWriter::reply(std::function<void()> fn) {
  // The inbox outlives the thread (it is destroyed after the join).
  QMetaObject::invokeMethod(&_inbox, std::move(fn), Qt::QueuedConnection);
}

storage::Result<storage::Box> DiskWriter::boxOf(const QString& name) {
  if (!_store) {
    storage::Store::Options options;
    // The window's own connection already checked the file and made it
    // again if damaged; this one never deletes it under that connection.
    options.cache = false;
    options.verifyOnOpen = false;
    options.busyTimeoutMs = _busyTimeoutMs;
    auto opened = storage::Store::open(_path, options);
    if (!opened.ok()) {
      return opened.error();
    }
    _store = std::move(opened).value();
  }
  return _store->box(name);
}

void DiskWriter::write(QString box, Batch batch, Done done) {
  post([this, box = std::move(box), batch = std::move(batch), done = std::move(done)]() mutable {
    storage::Result<storage::Box> b = boxOf(box);
    storage::Status s = b.ok() ? storage::Status() : storage::Status(b.error());
    if (s.ok()) {
      s = _store->transaction([&]() -> storage::Status {
        for (const Op& op : batch) {
          storage::Status w = op.value ? b->put(op.key, *op.value) : b->remove(op.key);
          if (!w.ok()) {
            return w;
          }
        }
        return {};
      });
    }
    reply([done = std::move(done), s] { done(s); });
  });
}

void DiskWriter::trimStep(QString box, qint64 limit, int chunk, Trimmed done) {
  post([this, box = std::move(box), limit, chunk, done = std::move(done)]() mutable {
    const auto step = [&]() -> storage::Result<qint64> {
      storage::Result<storage::Box> b = boxOf(box);
      if (!b.ok()) {
        return b.error();
      }
      const storage::Result<qint64> count = b->count();
      if (!count.ok()) {
        return count.error();
      }
      const qint64 excess = *count - limit;
      if (excess <= 0) {
        return qint64(0);
      }
      // Key order: the smallest keys go first.
      const storage::Result<std::vector<storage::Key>> keys = b->keys(std::min<qint64>(excess, chunk));
      if (!keys.ok()) {
        return keys.error();
      }
      if (storage::Status s = b->removeAll(*keys); !s.ok()) {
        return s.error();
      }
      return excess - qint64(keys->size());
    };
    storage::Result<qint64> left = step();
    reply([done = std::move(done), left] { done(left); });
  });
}

void DiskWriter::run(QString box, Work work) {
  post([this, box = std::move(box), work = std::move(work)]() mutable {
    Result<Box> b = _store ? _store->box(box) : boxOf(box);
    std::function<void()> then = work(b);
    if (then) {
      reply(std::move(then));
    }
  });
}

}  // namespace qorvi::storage
