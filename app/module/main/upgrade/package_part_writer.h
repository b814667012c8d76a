// Writes a download's bytes into its part file on a thread of its own, so a
// disk that is slow to take them (page-cache throttling, a busy drive) never
// stalls the UI thread. Jobs run in the order they are queued; outcomes come
// back as queued calls on the owner's thread. Buffers come back to a pool
// once written: memory that stays mapped costs no page faults when the next
// chunk is copied into it.
#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWaitCondition>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QThread;

namespace qorvi::upgrade {

class PackagePartWriter final {
public:
  // Above this many queued bytes the reader should pause; it is told to go on
  // (the drained callback) once the queue falls below a quarter of it.
  static constexpr qint64 kHighWaterBytes = 8LL << 20;
  static constexpr qint64 kBufferBytes = 256LL << 10;

  // `owner` receives the callbacks; none runs after it is gone.
  PackagePartWriter(QObject* owner, std::function<void(const QString& error)> onFailed,
                    std::function<void()> onDrained);
  // Drops what is still queued and waits for the job in hand.
  ~PackagePartWriter();

  PackagePartWriter(const PackagePartWriter&) = delete;
  PackagePartWriter& operator=(const PackagePartWriter&) = delete;

  // Opens the part: appended to, or emptied first.
  void open(const QString& path, bool append);
  // A buffer of kBufferBytes from the pool (or a new one) to read into.
  [[nodiscard]] QByteArray takeBuffer();
  // The first `length` bytes of `bytes`; a buffer from takeBuffer goes back
  // to the pool once written.
  void write(QByteArray bytes, qint64 length);
  // After every queued write: closes the part and, when `finalPath` is not
  // empty, puts it in place of `finalPath`. `done` gets the error, empty when
  // all went well.
  void finish(const QString& finalPath, std::function<void(const QString& error)> done);
  // Drops what is queued, closes the part and waits until it is closed.
  void abandon();

  [[nodiscard]] qint64 pendingBytes() const;
  // True while the queue is over the high mark; the drained callback then
  // follows once it has gone down.
  [[nodiscard]] bool backedUp();

private:
  struct Job;
  void enqueue(Job job);
  void run();
  void fillPool();
  void post(std::function<void()> call);

  QPointer<QObject> _owner;
  std::function<void(const QString&)> _onFailed;
  std::function<void()> _onDrained;

  mutable QMutex _mutex;
  QWaitCondition _wake;
  QWaitCondition _idle;
  std::deque<std::shared_ptr<Job>> _jobs;
  std::vector<QByteArray> _pool;
  qint64 _pending = 0;
  bool _busy = false;
  bool _stopping = false;
  bool _pausedReader = false;  // the reader was told it is backed up
  std::unique_ptr<QThread> _thread;
};

}  // namespace qorvi::upgrade
