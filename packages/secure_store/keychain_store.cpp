#include "secure_store/keychain_store.h"

#include <QCoro/QCoroSignal>
#include <QTimer>
#include <memory>
#include <qt6keychain/keychain.h>

namespace qorvi::secure {

namespace {

struct LaterDeleter {
  void operator()(QKeychain::Job* job) const { job->deleteLater(); }
};

template <class J>
using JobPtr = std::unique_ptr<J, LaterDeleter>;

template <class J>
JobPtr<J> makeJob(const QString& service, const QString& key) {
  JobPtr<J> job(new J(service));
  job->setAutoDelete(false);
  // Never park a secret in a plain settings file when the keychain is missing.
  job->setInsecureFallback(false);
  job->setKey(key);
  return job;
}

// Starts the job once we listen for its end, and waits for it. On timeout the
// job is left to delete itself whenever the backend answers: its callbacks may
// still arrive.
template <class J>
QCoro::Task<bool> finish(JobPtr<J>& job, std::chrono::milliseconds timeout) {
  QKeychain::Job* raw = job.get();
  QTimer::singleShot(0, raw, [raw] { raw->start(); });
  auto done = co_await qCoro(raw, &QKeychain::Job::finished, timeout);
  if (!done) {
    raw->setAutoDelete(true);
    (void)job.release();
    co_return false;
  }
  co_return true;
}

Error errorOf(const QKeychain::Job& job) {
  Error::Code code = Error::Code::Failed;
  switch (job.error()) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
      code = Error::Code::NoService;
      break;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
      code = Error::Code::AccessDenied;
      break;
    default:
      break;
  }
  return Error{code, job.errorString()};
}

Error timeoutError(const QString& what) {
  return Error{Error::Code::Timeout, QStringLiteral("keychain did not answer the %1 in time").arg(what)};
}

}  // namespace

KeychainStore::KeychainStore(QString service, std::chrono::milliseconds timeout)
    : _service(std::move(service)), _timeout(timeout) {}

// The coroutines copy what they need before the first suspension: the store
// may be gone by the time the keychain answers.
QCoro::Task<ReadResult> KeychainStore::read(QString key) {
  if (key.isEmpty()) {
    co_return Error::emptyKey();
  }
  auto job = makeJob<QKeychain::ReadPasswordJob>(_service, key);
  if (!co_await finish(job, _timeout)) {
    co_return timeoutError(QStringLiteral("read"));
  }
  if (job->error() == QKeychain::EntryNotFound) {
    co_return std::optional<QString>();
  }
  if (job->error() != QKeychain::NoError) {
    co_return errorOf(*job);
  }
  co_return std::optional<QString>(job->textData());
}

QCoro::Task<Status> KeychainStore::write(QString key, QString secret) {
  if (key.isEmpty()) {
    co_return Error::emptyKey();
  }
  auto job = makeJob<QKeychain::WritePasswordJob>(_service, key);
  job->setTextData(secret);
  if (!co_await finish(job, _timeout)) {
    co_return timeoutError(QStringLiteral("write"));
  }
  if (job->error() != QKeychain::NoError) {
    co_return errorOf(*job);
  }
  co_return Status();
}

QCoro::Task<Status> KeychainStore::remove(QString key) {
  if (key.isEmpty()) {
    co_return Error::emptyKey();
  }
  auto job = makeJob<QKeychain::DeletePasswordJob>(_service, key);
  if (!co_await finish(job, _timeout)) {
    co_return timeoutError(QStringLiteral("removal"));
  }
  if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
    co_return errorOf(*job);
  }
  co_return Status();
}

}  // namespace qorvi::secure
