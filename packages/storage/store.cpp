#include "storage/store.h"

#include "storage/store_p.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QThread>

namespace qorvi::storage {

Q_LOGGING_CATEGORY(lcStore, "qorvi.storage")

namespace detail {

namespace {

// Bumped when the layout of the tables changes.
constexpr int kSchemaVersion = 1;

Error::Code codeOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Error::Code::Corrupt;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Error::Code::Locked;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return Error::Code::Io;
    default:
      return Error::Code::Internal;
  }
}

}  // namespace

void Stmt::bind(int i, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  sqlite3_bind_text(_s, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void Stmt::bind(int i, const Key& key) {
  if (key.isInt()) {
    sqlite3_bind_int64(_s, i, key.toInt());
  } else {
    bind(i, key.toString());
  }
}

void Stmt::bindBlob(int i, const QByteArray& bytes) {
  // A null pointer would bind SQL NULL; an empty value is a zero-length blob.
  sqlite3_bind_blob(_s, i, bytes.isNull() ? "" : bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

Key Stmt::columnKey(int i) const {
  if (sqlite3_column_type(_s, i) == SQLITE_INTEGER) {
    return Key(qint64(sqlite3_column_int64(_s, i)));
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_s, i));
  return Key(QString::fromUtf8(text, sqlite3_column_bytes(_s, i)));
}

Value Stmt::columnValue(int typeCol, int bytesCol) const {
  const auto type = TypeId(sqlite3_column_int(_s, typeCol));
  const void* blob = sqlite3_column_blob(_s, bytesCol);
  const int n = sqlite3_column_bytes(_s, bytesCol);
  return Value(type, blob ? QByteArray(static_cast<const char*>(blob), n) : QByteArray());
}

Error StoreImpl::fail(int rc, const QString& what) {
  const Error::Code code = codeOf(rc);
  QString msg = what;
  if (db) {
    msg += QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db));
  } else {
    msg += QStringLiteral(": ") + QString::fromUtf8(sqlite3_errstr(rc));
  }
  if (code == Error::Code::Corrupt && options.cache) {
    needsRecovery = true;
  }
  return Error{code, msg, path};
}

Status StoreImpl::exec(const char* sql) {
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  sqlite3_free(err);
  if (rc != SQLITE_OK) {
    return fail(rc, QString::fromUtf8(sql));
  }
  return {};
}

Result<Stmt> StoreImpl::prepare(const char* sql) {
  auto it = _stmts.find(sql);
  if (it != _stmts.end()) {
    return Stmt(it->second);
  }
  sqlite3_stmt* s = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(s);
    return fail(rc, QStringLiteral("prepare"));
  }
  _stmts.emplace(sql, s);
  return Stmt(s);
}

Status StoreImpl::run(Stmt& st) {
  const int rc = sqlite3_step(st.get());
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
    return fail(rc, QStringLiteral("write"));
  }
  return {};
}

void StoreImpl::closeDb() {
  for (auto& [sql, s] : _stmts) {
    sqlite3_finalize(s);
  }
  _stmts.clear();
  if (db) {
    sqlite3_close_v2(db);
    db = nullptr;
  }
}

void StoreImpl::removeFiles() const {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    QFile::remove(path + QLatin1String(suffix));
  }
}

Status StoreImpl::verify() {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s);
  }
  QString verdict;
  if (rc == SQLITE_ROW) {
    verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_ROW) {
    return fail(rc, QStringLiteral("integrity check"));
  }
  if (verdict != QLatin1String("ok")) {
    if (options.cache) {
      needsRecovery = true;
    }
    return Error{Error::Code::Corrupt, QStringLiteral("integrity check failed: ") + verdict, path};
  }
  return {};
}

Status StoreImpl::createSchema() {
  // One table for all boxes: box names are data, never part of the SQL text.
  // `key` has no declared type, so integers and texts are kept as given and sort
  // integers first, then texts by their bytes.
  return exec(
      "CREATE TABLE IF NOT EXISTS boxes("
      " name TEXT PRIMARY KEY NOT NULL,"
      " next_key INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;"
      "CREATE TABLE IF NOT EXISTS entries("
      " box TEXT NOT NULL,"
      " key NOT NULL,"
      " type INTEGER NOT NULL,"
      " value BLOB,"
      " PRIMARY KEY(box, key)) WITHOUT ROWID;");
}

Status StoreImpl::openOnce() {
  QDir().mkpath(QFileInfo(path).absolutePath());
  const QByteArray file = QFile::encodeName(path);
  int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    Error e = fail(rc, QStringLiteral("open"));
    closeDb();
    return e;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_handler(db, &StoreImpl::onBusy, this);

  // Nothing is written before the file has been read as a sound database.
  Status s;
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
  }
  const int version = rc == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
  sqlite3_finalize(st);
  if (rc != SQLITE_ROW) {
    s = fail(rc, QStringLiteral("open"));
  } else if (version > kSchemaVersion) {
    s = Error{Error::Code::Corrupt, QStringLiteral("file written by a newer version (%1)").arg(version), path};
    if (options.cache) {
      needsRecovery = true;
    }
  } else if (options.verifyOnOpen) {
    s = verify();
  }
  if (s.ok()) {
    s = exec("PRAGMA journal_mode=WAL");
  }
  if (s.ok()) {
    // A removed value leaves no bytes behind in the file (a credential moved
    // out of the preferences included).
    s = exec("PRAGMA secure_delete=ON");
  }
  if (s.ok()) {
    // A killed process loses nothing committed either way; user data also
    // survives a power cut.
    s = exec(options.cache ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
  }
  if (s.ok()) {
    s = createSchema();
  }
  if (s.ok() && version < kSchemaVersion) {
    s = exec("PRAGMA user_version=1");
  }
  if (!s.ok()) {
    closeDb();
  }
  return s;
}

void StoreImpl::setLockWait(int ms) { _lockWaitMs = ms; }

int StoreImpl::onBusy(void* self, int count) {
  // Looks again every few milliseconds, at a jittered pace: with many
  // processes writing, SQLite's own back-off (up to 100 ms between looks)
  // lets a waiter miss every moment the lock is free until it gives up.
  auto* d = static_cast<StoreImpl*>(self);
  if (count == 0) {
    d->_busySince.start();
  }
  const qint64 leftUs = qint64(d->_lockWaitMs) * 1000 - d->_busySince.nsecsElapsed() / 1000;
  if (leftUs <= 0) {
    return 0;
  }
  const qint64 pauseUs = std::min<qint64>(leftUs, 500 + QRandomGenerator::global()->bounded(3500));
  QThread::usleep(static_cast<unsigned long>(pauseUs));
  return 1;
}

Status StoreImpl::retryLocked(const std::function<Status()>& attempt) {
  // SQLite answers busy without waiting where waiting could deadlock (a new
  // file's schema or journal mode being set by several processes at once);
  // those are tried again until the lock wait is spent.
  const QDeadlineTimer deadline(std::max(_lockWaitMs, 0));
  for (;;) {
    Status s = attempt();
    if (s.ok() || s.error().code != Error::Code::Locked || deadline.hasExpired()) {
      return s;
    }
    const qint64 pause = std::min<qint64>(deadline.remainingTime(), 2 + QRandomGenerator::global()->bounded(8));
    QThread::msleep(static_cast<unsigned long>(std::max<qint64>(pause, 0)));
  }
}

Status StoreImpl::open() {
  const int busyTimeout = _lockWaitMs;
  if (options.openLockWaitMs >= 0) _lockWaitMs = options.openLockWaitMs;
  Status s = openWithRecovery();
  _lockWaitMs = busyTimeout;
  return s;
}

Status StoreImpl::openWithRecovery() {
  Status s = retryLocked([this] { return openOnce(); });
  if (!s.ok() && s.error().code == Error::Code::Corrupt && options.cache) {
    qCWarning(lcStore).noquote() << "cache file is damaged, making it again:" << s.error().toString();
    needsRecovery = false;
    removeFiles();
    ++recoveries;
    s = retryLocked([this] { return openOnce(); });
  }
  return s;
}

Status StoreImpl::recover() {
  qCWarning(lcStore).noquote() << "cache file became damaged, making it again:" << path;
  needsRecovery = false;
  closeDb();
  removeFiles();
  ++recoveries;
  return openOnce();
}

Status StoreImpl::ready() {
  if (closed) {
    return closedError();
  }
  if (needsRecovery && _txDepth == 0) {
    if (Status s = recover(); !s.ok()) {
      return s;
    }
  }
  if (!db) {
    return Error{Error::Code::Io, QStringLiteral("database is not open"), path};
  }
  return {};
}

Status StoreImpl::begin() {
  return retryLocked([this] {
    Status s = exec("BEGIN IMMEDIATE");
    if (!s.ok()) {
      rollback();
    }
    return s;
  });
}

Status StoreImpl::commit() {
  Status s = exec("COMMIT");
  if (!s.ok()) {
    rollback();
  }
  return s;
}

void StoreImpl::rollback() {
  if (db && !sqlite3_get_autocommit(db)) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

Status StoreImpl::write(const std::function<Status()>& fn) {
  if (Status s = ready(); !s.ok()) {
    return s;
  }
  if (_txDepth > 0) {
    if (_txFailed) {
      return _txError;
    }
    Status s = fn();
    if (!s.ok()) {
      _txFailed = true;
      _txError = s.error();
    }
    return s;
  }
  if (Status s = begin(); !s.ok()) {
    return s;
  }
  ++_txDepth;
  Status s;
  try {
    s = fn();
  } catch (...) {
    --_txDepth;
    rollback();
    throw;
  }
  --_txDepth;
  if (!s.ok()) {
    rollback();
    return s;
  }
  return commit();
}

Result<bool> StoreImpl::hasBox(const QString& name) {
  if (Status s = ready(); !s.ok()) {
    return s.error();
  }
  auto st = prepare("SELECT 1 FROM boxes WHERE name = ?1");
  if (!st.ok()) {
    return st.error();
  }
  st->bind(1, name);
  const int rc = sqlite3_step(st->get());
  if (rc == SQLITE_ROW) {
    return true;
  }
  if (rc != SQLITE_DONE) {
    return fail(rc, QStringLiteral("read"));
  }
  return false;
}

void StoreImpl::markFailed(const Error& error) {
  if (_txDepth > 0 && !_txFailed) {
    _txFailed = true;
    _txError = error;
  }
}

Status StoreImpl::transaction(const std::function<Status()>& body) {
  if (Status s = ready(); !s.ok()) {
    return s;
  }
  if (_txDepth > 0) {
    ++_txDepth;
    Status s;
    try {
      s = body();
    } catch (...) {
      --_txDepth;
      _txFailed = true;
      _txError = Error{Error::Code::Internal, QStringLiteral("exception inside a transaction"), path};
      throw;
    }
    --_txDepth;
    if (!s.ok() && !_txFailed) {
      _txFailed = true;
      _txError = s.error();
    }
    return s;
  }
  if (Status s = begin(); !s.ok()) {
    return s;
  }
  _txDepth = 1;
  _txFailed = false;
  Status s;
  try {
    s = body();
  } catch (...) {
    _txDepth = 0;
    rollback();
    throw;
  }
  _txDepth = 0;
  if (!s.ok() || _txFailed) {
    rollback();
    return s.ok() ? Status(_txError) : s;
  }
  return commit();
}

}  // namespace detail

Store::Store(std::shared_ptr<detail::StoreImpl> d) : _d(std::move(d)) {}

Store::~Store() { close(); }

Result<std::shared_ptr<Store>> Store::open(const QString& path, const Options& options) {
  if (path.isEmpty()) {
    return Error{Error::Code::InvalidArgument, QStringLiteral("empty database path"), {}};
  }
  auto d = std::make_shared<detail::StoreImpl>(QFileInfo(path).absoluteFilePath(), options);
  if (Status s = d->open(); !s.ok()) {
    return s.error();
  }
  return std::shared_ptr<Store>(new Store(std::move(d)));
}

QString Store::path() const { return _d->path; }
bool Store::isCache() const { return _d->options.cache; }
bool Store::isOpen() const { return !_d->closed && _d->db; }
int Store::recoveries() const { return _d->recoveries; }

Result<Box> Store::box(const QString& name) {
  if (name.isEmpty()) {
    return Error{Error::Code::InvalidArgument, QStringLiteral("empty box name"), _d->path};
  }
  // Every window opens its boxes at start: an existing box is only read, so
  // opening never queues behind another process's writes.
  Result<bool> exists = _d->hasBox(name);
  if (!exists.ok()) {
    return exists.error();
  }
  if (*exists) {
    auto state = std::make_shared<detail::BoxState>();
    state->store = _d;
    state->name = name;
    return Box(std::move(state));
  }
  Status s = _d->write([&]() -> Status {
    auto st = _d->prepare("INSERT OR IGNORE INTO boxes(name) VALUES(?1)");
    if (!st.ok()) {
      return st.error();
    }
    st->bind(1, name);
    return _d->run(*st);
  });
  if (!s.ok()) {
    return s.error();
  }
  auto state = std::make_shared<detail::BoxState>();
  state->store = _d;
  state->name = name;
  return Box(std::move(state));
}

Result<Box> Store::box(const QString& name, int lockWaitMs) {
  const int previous = _d->lockWaitMs();
  _d->setLockWait(lockWaitMs);
  Result<Box> opened = box(name);
  _d->setLockWait(previous);
  return opened;
}

Status Store::deleteBox(const QString& name) {
  return _d->write([&]() -> Status {
    for (const char* sql : {"DELETE FROM entries WHERE box = ?1", "DELETE FROM boxes WHERE name = ?1"}) {
      auto st = _d->prepare(sql);
      if (!st.ok()) {
        return st.error();
      }
      st->bind(1, name);
      if (Status s = _d->run(*st); !s.ok()) {
        return s;
      }
    }
    return {};
  });
}

Result<QStringList> Store::boxNames() const {
  if (Status s = _d->ready(); !s.ok()) {
    return s.error();
  }
  auto st = _d->prepare("SELECT name FROM boxes ORDER BY name");
  if (!st.ok()) {
    return st.error();
  }
  QStringList names;
  int rc;
  while ((rc = sqlite3_step(st->get())) == SQLITE_ROW) {
    names.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st->get(), 0)),
                                      sqlite3_column_bytes(st->get(), 0)));
  }
  if (rc != SQLITE_DONE) {
    return _d->fail(rc, QStringLiteral("read"));
  }
  return names;
}

Status Store::runTransaction(const std::function<Status()>& body) { return _d->transaction(body); }

Result<qint64> Store::dataVersion() const {
  if (Status s = _d->ready(); !s.ok()) {
    return s.error();
  }
  auto st = _d->prepare("PRAGMA data_version");
  if (!st.ok()) {
    return st.error();
  }
  const int rc = sqlite3_step(st->get());
  if (rc != SQLITE_ROW) {
    return _d->fail(rc, QStringLiteral("read"));
  }
  return qint64(sqlite3_column_int64(st->get(), 0));
}

void Store::close() {
  _d->closeDb();
  _d->closed = true;
}

}  // namespace qorvi::storage
