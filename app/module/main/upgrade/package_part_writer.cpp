#include "app/module/main/upgrade/package_part_writer.h"

#include <QFile>
#include <QMutexLocker>
#include <QThread>

namespace qorvi::upgrade {

struct PackagePartWriter::Job {
  enum class Kind { open, write, finish } kind;
  QString path;
  bool append = false;
  QByteArray bytes;
  qint64 length = 0;
  std::function<void(const QString&)> done;
};

PackagePartWriter::PackagePartWriter(QObject* owner, std::function<void(const QString&)> onFailed,
                                     std::function<void()> onDrained)
    : _owner(owner), _onFailed(std::move(onFailed)), _onDrained(std::move(onDrained)) {
  _thread.reset(QThread::create([this] { run(); }));
  _thread->setObjectName(QStringLiteral("package writer"));
  _thread->start();
}

PackagePartWriter::~PackagePartWriter() {
  {
    QMutexLocker lock(&_mutex);
    _jobs.clear();
    _pending = 0;
    _stopping = true;
    _wake.wakeAll();
  }
  _thread->wait();
}

void PackagePartWriter::open(const QString& path, bool append) {
  Job job{Job::Kind::open};
  job.path = path;
  job.append = append;
  enqueue(std::move(job));
}

QByteArray PackagePartWriter::takeBuffer() {
  {
    QMutexLocker lock(&_mutex);
    if (!_pool.empty()) {
      QByteArray buffer = std::move(_pool.back());
      _pool.pop_back();
      return buffer;
    }
  }
  return QByteArray(static_cast<qsizetype>(kBufferBytes), Qt::Uninitialized);
}

void PackagePartWriter::write(QByteArray bytes, qint64 length) {
  if (length <= 0) return;
  Job job{Job::Kind::write};
  job.bytes = std::move(bytes);
  job.length = length;
  enqueue(std::move(job));
}

void PackagePartWriter::finish(const QString& finalPath, std::function<void(const QString&)> done) {
  Job job{Job::Kind::finish};
  job.path = finalPath;
  job.done = std::move(done);
  enqueue(std::move(job));
}

void PackagePartWriter::abandon() {
  QMutexLocker lock(&_mutex);
  _jobs.clear();
  _pending = 0;
  // An empty finish closes the part; nothing is reported back.
  _jobs.push_back(std::make_shared<Job>(Job{Job::Kind::finish}));
  _wake.wakeAll();
  while (_busy || !_jobs.empty()) _idle.wait(&_mutex);
  _pausedReader = false;
}

qint64 PackagePartWriter::pendingBytes() const {
  QMutexLocker lock(&_mutex);
  return _pending;
}

bool PackagePartWriter::backedUp() {
  QMutexLocker lock(&_mutex);
  if (_pending < kHighWaterBytes) return false;
  _pausedReader = true;
  return true;
}

void PackagePartWriter::enqueue(Job job) {
  QMutexLocker lock(&_mutex);
  // Whole buffers count: they are the memory held, however little they carry.
  _pending += job.bytes.size();
  _jobs.push_back(std::make_shared<Job>(std::move(job)));
  _wake.wakeOne();
}

void PackagePartWriter::post(std::function<void()> call) {
  // The owner outlives this thread (its writer waits for it), and Qt drops a
  // queued call whose context is gone by the time it would run.
  if (!call || !_owner) return;
  QMetaObject::invokeMethod(_owner.data(), std::move(call), Qt::QueuedConnection);
}

void PackagePartWriter::fillPool() {
  // What may be out at once: the queue's high mark and a few being filled.
  constexpr qsizetype kTarget = (kHighWaterBytes + 4 * kBufferBytes) / kBufferBytes;
  qsizetype missing = 0;
  {
    QMutexLocker lock(&_mutex);
    missing = kTarget - std::ssize(_pool);
  }
  // Allocated and touched here, so that the owner's thread takes no page
  // faults when it copies into them.
  std::vector<QByteArray> fresh;
  for (qsizetype i = 0; i < missing; ++i) fresh.emplace_back(static_cast<qsizetype>(kBufferBytes), '\0');
  QMutexLocker lock(&_mutex);
  for (QByteArray& buffer : fresh) _pool.push_back(std::move(buffer));
}

void PackagePartWriter::run() {
  std::unique_ptr<QFile> file;
  QString error;  // the first failure; later writes are skipped
  for (;;) {
    std::shared_ptr<Job> job;
    {
      QMutexLocker lock(&_mutex);
      _busy = false;
      _idle.wakeAll();
      while (_jobs.empty() && !_stopping) _wake.wait(&_mutex);
      if (_jobs.empty()) break;
      job = _jobs.front();
      _jobs.pop_front();
      _busy = true;
    }
    switch (job->kind) {
      case Job::Kind::open: {
        error.clear();
        fillPool();
        file = std::make_unique<QFile>(job->path);
        // Unbuffered: the chunks are large, and what is on disk is what the part holds.
        QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
        mode |= job->append ? QIODevice::Append : QIODevice::Truncate;
        if (!file->open(mode)) {
          error = QStringLiteral("the part cannot be written");
          post([failed = _onFailed, error] { failed(error); });
        }
        break;
      }
      case Job::Kind::write: {
        const qint64 size = job->length;
        const qint64 held = job->bytes.size();
        if (error.isEmpty() && (!file || file->write(job->bytes.constData(), size) != size)) {
          error = QStringLiteral("the part cannot be written");
          post([failed = _onFailed, error] { failed(error); });
        }
        QMutexLocker lock(&_mutex);
        // Backpressure bounds how many buffers are out; each comes back.
        if (job->bytes.size() == kBufferBytes && job->bytes.isDetached()) _pool.push_back(std::move(job->bytes));
        _pending = std::max<qint64>(0, _pending - held);
        if (_pausedReader && _pending < kHighWaterBytes / 4) {
          _pausedReader = false;
          post(_onDrained);
        }
        break;
      }
      case Job::Kind::finish: {
        const QString partPath = file ? file->fileName() : QString();
        file.reset();  // closes
        {
          std::vector<QByteArray> idle;  // freed here, off the owner's thread
          QMutexLocker lock(&_mutex);
          idle.swap(_pool);
        }
        if (!job->done) break;
        QString outcome = error;
        if (outcome.isEmpty() && !job->path.isEmpty()) {
          QFile::remove(job->path);
          if (!QFile::rename(partPath, job->path)) outcome = QStringLiteral("the package cannot be saved");
        }
        post([done = std::move(job->done), outcome] { done(outcome); });
        break;
      }
    }
  }
}

}  // namespace qorvi::upgrade
