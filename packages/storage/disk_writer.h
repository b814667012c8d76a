// Writes batches on a thread of its own, through a connection of
// its own to the cache file, so that a commit (and the checkpoint SQLite runs
// after some commits) never holds up the window's event loop. One writer per
// file; jobs run in the order they were given. A failed write (the file
// locked past the busy time-out, a full disk) fails that job alone: the next
// job of the box is tried afresh, so the caller retries by writing again.
#pragma once

#include "storage/box.h"
#include "storage/store.h"
#include "storage/key.h"
#include "storage/result.h"
#include "storage/value.h"

#include <QObject>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace qorvi::storage {

class DiskWriter final {
public:
  struct Op {
    Key key;
    // Nothing deletes the key.
    std::optional<Value> value;
  };
  using Batch = std::vector<Op>;
  // Run on the thread that made the writer (the window's).
  using Done = std::function<void(Status)>;
  // Trim: how many keys are left to go after this step (0 when done).
  using Trimmed = std::function<void(Result<qint64>)>;

  // The writer of that file, shared while anyone holds it.
  [[nodiscard]] static std::shared_ptr<DiskWriter> forFile(const QString& path);
  // The same; a writer made here waits `busyTimeoutMs` for another
  // connection's lock (one already made keeps its own).
  [[nodiscard]] static std::shared_ptr<DiskWriter> forFile(const QString& path, int busyTimeoutMs);

  explicit DiskWriter(QString path, int busyTimeoutMs = Store::Options{}.busyTimeoutMs);
  // Makes every job still queued, then stops the thread.
  ~DiskWriter();
  DiskWriter(const DiskWriter&) = delete;
  DiskWriter& operator=(const DiskWriter&) = delete;

  // Makes the batch in one transaction.
  void write(QString box, Batch batch, Done done);
  // Deletes up to `chunk` of the smallest keys while the box holds more than `limit`.
  void trimStep(QString box, qint64 limit, int chunk, Trimmed done);
  // Runs `work` on the writer thread with the box (or why it could not be
  // opened), in order with the other jobs; the function it answers then runs
  // on the window's thread. A failure here does not switch the box off.
  using Work = std::function<std::function<void()>(Result<Box>&)>;
  void run(QString box, Work work);
  // Like run, for small writes (a store, a delete): such jobs of one box that
  // are queued back to back when the writer reaches them run in one
  // transaction, in order, so a burst costs one commit. When that commit
  // fails, nothing of it stays and each job runs again on its own.
  void runCoalesced(QString box, Work work);
  // At most this many jobs share one transaction.
  static constexpr std::size_t kMaxCoalesced = 2000;
  // Runs `work` on the writer thread after every job given before it.
  void post(std::function<void()> work);

  [[nodiscard]] const QString& path() const { return _path; }

private:
  struct Job {
    std::function<void()> run;
    // Set for runCoalesced jobs.
    QString coalescedBox;
    Work coalesced;
  };
  void loop();
  void runGroup(const QString& box, std::vector<Work>& works);
  // The writer thread's own connection, opened on its first job.
  Result<Box> boxOf(const QString& name);
  // Hands `fn` to the window's thread.
  void reply(std::function<void()> fn);

  QString _path;
  // Lives on the window's thread; answers are delivered through it.
  QObject _inbox;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<Job> _jobs;
  bool _stopping = false;
  std::thread _thread;

  // Writer thread only.
  std::shared_ptr<Store> _store;
  int _busyTimeoutMs;
};

}  // namespace qorvi::storage
