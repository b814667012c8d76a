// Internals of Store and Box: one SQLite connection, its cached statements and
// the transaction state shared by every box of the file.
#pragma once

#include "storage/key.h"
#include "storage/result.h"
#include "storage/store.h"
#include "storage/value.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace qorvi::storage::detail {

// A cached statement in use; reset and unbound when it goes.
class Stmt final {
public:
  explicit Stmt(sqlite3_stmt* s) : _s(s) {}
  Stmt(Stmt&& o) noexcept : _s(std::exchange(o._s, nullptr)) {}
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  Stmt& operator=(Stmt&&) = delete;
  ~Stmt() {
    if (_s) {
      sqlite3_reset(_s);
      sqlite3_clear_bindings(_s);
    }
  }
  sqlite3_stmt* get() const { return _s; }

  void bind(int i, const QString& text);
  void bind(int i, qint64 v) { sqlite3_bind_int64(_s, i, v); }
  void bind(int i, const Key& key);
  void bindBlob(int i, const QByteArray& bytes);

  [[nodiscard]] Key columnKey(int i) const;
  [[nodiscard]] Value columnValue(int typeCol, int bytesCol) const;

private:
  sqlite3_stmt* _s;
};

class StoreImpl final {
public:
  StoreImpl(QString path, Store::Options options) : path(std::move(path)), options(options) {}
  ~StoreImpl() { closeDb(); }

  // Opens the file, recreating a corrupt cache file; a corrupt user file is an error.
  Status open();
  Status openWithRecovery();
  void closeDb();

  // Every operation starts here: a closed store answers Closed, a cache file
  // found corrupt by the previous operation is made again first.
  Status ready();

  Result<Stmt> prepare(const char* sql);
  // Steps a statement that returns no rows.
  Status run(Stmt& st);
  Status exec(const char* sql);
  Error fail(int rc, const QString& what);
  Error closedError() const { return Error{Error::Code::Closed, QStringLiteral("store is closed"), path}; }

  // Runs fn in the enclosing transaction, or in one of its own.
  Status write(const std::function<Status()>& fn);
  // Whether the box has been made; reads only.
  Result<bool> hasBox(const QString& name);
  Status transaction(const std::function<Status()>& body);
  // Fails the running transaction, if any, so it rolls back.
  void markFailed(const Error& error);

  // How long an operation waits for another connection's lock, both in
  // SQLite's busy handler and in trying again when SQLite answers busy at once.
  [[nodiscard]] int lockWaitMs() const { return _lockWaitMs; }
  void setLockWait(int ms);

  QString path;
  Store::Options options;
  sqlite3* db = nullptr;
  bool closed = false;
  int recoveries = 0;
  bool needsRecovery = false;

private:
  Status openOnce();
  Status verify();
  Status createSchema();
  void removeFiles() const;
  Status recover();
  Status begin();
  static int onBusy(void* self, int count);
  // Runs `attempt` again while it answers Locked, until the lock wait is spent.
  Status retryLocked(const std::function<Status()>& attempt);
  Status commit();
  void rollback();

  // Keyed by the address of the SQL literal: every statement text is a literal.
  std::unordered_map<const char*, sqlite3_stmt*> _stmts;
  int _lockWaitMs = options.busyTimeoutMs;
  QElapsedTimer _busySince;
  int _txDepth = 0;
  bool _txFailed = false;
  Error _txError;
};

struct BoxState {
  std::shared_ptr<StoreImpl> store;
  QString name;
  bool closed = false;
};

}  // namespace qorvi::storage::detail
