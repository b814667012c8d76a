#include "storage/box.h"

#include "storage/store_p.h"

#include <limits>

namespace qorvi::storage {

using detail::Stmt;
using detail::StoreImpl;

namespace {

// The state a box operation needs, or the error that stops it.
Result<StoreImpl*> storeOf(const std::shared_ptr<detail::BoxState>& s) {
  // A closed box inside a transaction of its store still fails that transaction.
  const auto closedError = [&s](Error e) {
    if (s && s->store) {
      s->store->markFailed(e);
    }
    return e;
  };
  if (!s || !s->store) {
    return Error{Error::Code::Closed, QStringLiteral("box is not open"), {}};
  }
  if (s->closed) {
    return closedError(Error{Error::Code::Closed, QStringLiteral("box %1 is closed").arg(s->name), s->store->path});
  }
  if (Status r = s->store->ready(); !r.ok()) {
    return r.error();
  }
  return s->store.get();
}

Status putOne(StoreImpl& d, const QString& box, const Key& key, const Value& value) {
  auto st = d.prepare("INSERT OR REPLACE INTO entries(box, key, type, value) VALUES(?1, ?2, ?3, ?4)");
  if (!st.ok()) {
    return st.error();
  }
  st->bind(1, box);
  st->bind(2, key);
  st->bind(3, qint64(value.typeId()));
  st->bindBlob(4, value.bytes());
  if (Status s = d.run(*st); !s.ok()) {
    return s;
  }
  if (key.isInt() && key.toInt() < std::numeric_limits<qint64>::max()) {
    // Automatic keys stay above every integer key the box has held.
    auto up = d.prepare(
        "INSERT INTO boxes(name, next_key) VALUES(?1, ?2) "
        "ON CONFLICT(name) DO UPDATE SET next_key = max(next_key, excluded.next_key)");
    if (!up.ok()) {
      return up.error();
    }
    up->bind(1, box);
    up->bind(2, key.toInt() + 1);
    return d.run(*up);
  }
  return {};
}

Status removeOne(StoreImpl& d, const QString& box, const Key& key) {
  auto st = d.prepare("DELETE FROM entries WHERE box = ?1 AND key = ?2");
  if (!st.ok()) {
    return st.error();
  }
  st->bind(1, box);
  st->bind(2, key);
  return d.run(*st);
}

}  // namespace

Box::Box() = default;
Box::Box(std::shared_ptr<detail::BoxState> state) : _s(std::move(state)) {}

QString Box::name() const { return _s ? _s->name : QString(); }

bool Box::isOpen() const { return _s && !_s->closed && _s->store && !_s->store->closed; }

Result<std::optional<Value>> Box::get(const Key& key) const {
  auto d = storeOf(_s);
  if (!d.ok()) {
    return d.error();
  }
  auto st = (*d)->prepare("SELECT type, value FROM entries WHERE box = ?1 AND key = ?2");
  if (!st.ok()) {
    return st.error();
  }
  st->bind(1, _s->name);
  st->bind(2, key);
  const int rc = sqlite3_step(st->get());
  if (rc == SQLITE_ROW) {
    return std::optional<Value>(st->columnValue(0, 1));
  }
  if (rc == SQLITE_DONE) {
    return std::optional<Value>();
  }
  return (*d)->fail(rc, QStringLiteral("read"));
}

Result<bool> Box::containsKey(const Key& key) const {
  auto d = storeOf(_s);
  if (!d.ok()) {
    return d.error();
  }
  auto st = (*d)->prepare("SELECT 1 FROM entries WHERE box = ?1 AND key = ?2");
  if (!st.ok()) {
    return st.error();
  }
  st->bind(1, _s->name);
  st->bind(2, key);
  const int rc = sqlite3_step(st->get());
  if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
    return rc == SQLITE_ROW;
  }
  return (*d)->fail(rc, QStringLiteral("read"));
}

Status Box::put(const Key& key, const Value& value) {
  auto d = storeOf(_s);
  if (!d.ok()) {
    return d.error();
  }
  StoreImpl& impl = **d;
  return impl.write([&] { return putOne(impl, _s->name, key, value); });
}

Status Box::putAll(const std::vector<Entry>& entries) {
  auto d = storeOf(_s);
  if (!d.ok()) {
    return d.error();
  }
  StoreImpl& impl = **d;
  return impl.write([&]() -> Status {
    for (const auto& [k, v] : entries) {
      if (Status s = putOne(impl, _s->name, k, v); !s.ok()) {
        return s;
      }
    }
    return {};
  });
}

Result<Key> Box::add(const Value& value) {
  auto d = storeOf(_s);
  if (!d.ok()) {
    return d.error();
  }
  StoreImpl& impl = **d;
  qint64 next = 0;
  Status s = impl.write([&]() -> Status {
    auto st = impl.prepare("SELECT next_key FROM boxes WHERE name = ?1");
    if (!st.ok()) {
      return st.error();
    }
    st->bind(1, _s->name);
    const int rc = sqlite3_step(st->get());
    if (rc == SQLITE_ROW) {
      next = sqlite3_column_int64(st->get(), 0);
    } else if (rc != SQLITE_DONE) {
      return impl.fail(rc, QStringLiteral("read"));
    }
    if (next < 0 || next == std::numeric_limits<qint64>::max()) {
      return Error{Error::Code::Internal, QStringLiteral("automatic keys exhausted"), impl.path};
    }
    return putOne(impl, _s->name, Key(next), value);
  });
  if (!s.ok()) {
    return s.error();
  }
  return Key(next);
}

Status Box::remove(const Key& key) {
  auto d = storeOf(_s);
  if (!d.ok()) {
    return d.error();
  }
  StoreImpl& impl = **d;
  return impl.write([&] { return removeOne(impl, _s->name, key); });
}

Status Box::removeAll(const std::vector<Key>& keys) {
  auto d = storeOf(_s);
  if (!d.ok()) {
    return d.error();
  }
  StoreImpl& impl = **d;
  return impl.write([&]() -> Status {
    for (const Key& k : keys) {
      if (Status s = removeOne(impl, _s->name, k); !s.ok()) {
        return s;
      }
    }
    return {};
  });
}

Status Box::clear() {
  auto d = storeOf(_s);
  if (!d.ok()) {
    return d.error();
  }
  StoreImpl& impl = **d;
  return impl.write([&]() -> Status {
    auto st = impl.prepare("DELETE FROM entries WHERE box = ?1");
    if (!st.ok()) {
      return st.error();
    }
    st->bind(1, _s->name);
    return impl.run(*st);
  });
}

Result<std::vector<Key>> Box::keys(qint64 limit) const {
  auto d = storeOf(_s);
  if (!d.ok()) {
    return d.error();
  }
  auto st = (*d)->prepare("SELECT key FROM entries WHERE box = ?1 ORDER BY key LIMIT ?2");
  if (!st.ok()) {
    return st.error();
  }
  st->bind(1, _s->name);
  st->bind(2, limit < 0 ? qint64(-1) : limit);
  std::vector<Key> out;
  int rc;
  while ((rc = sqlite3_step(st->get())) == SQLITE_ROW) {
    out.push_back(st->columnKey(0));
  }
  if (rc != SQLITE_DONE) {
    return (*d)->fail(rc, QStringLiteral("read"));
  }
  return out;
}

Result<std::vector<Value>> Box::values() const {
  auto d = storeOf(_s);
  if (!d.ok()) {
    return d.error();
  }
  auto st = (*d)->prepare("SELECT type, value FROM entries WHERE box = ?1 ORDER BY key");
  if (!st.ok()) {
    return st.error();
  }
  st->bind(1, _s->name);
  std::vector<Value> out;
  int rc;
  while ((rc = sqlite3_step(st->get())) == SQLITE_ROW) {
    out.push_back(st->columnValue(0, 1));
  }
  if (rc != SQLITE_DONE) {
    return (*d)->fail(rc, QStringLiteral("read"));
  }
  return out;
}

Result<std::vector<Box::Entry>> Box::entries(qint64 limit) const {
  auto d = storeOf(_s);
  if (!d.ok()) {
    return d.error();
  }
  auto st = (*d)->prepare("SELECT key, type, value FROM entries WHERE box = ?1 ORDER BY key LIMIT ?2");
  if (!st.ok()) {
    return st.error();
  }
  st->bind(1, _s->name);
  st->bind(2, limit < 0 ? qint64(-1) : limit);
  std::vector<Entry> out;
  int rc;
  while ((rc = sqlite3_step(st->get())) == SQLITE_ROW) {
    out.emplace_back(st->columnKey(0), st->columnValue(1, 2));
  }
  if (rc != SQLITE_DONE) {
    return (*d)->fail(rc, QStringLiteral("read"));
  }
  return out;
}

Result<qint64> Box::count() const {
  auto d = storeOf(_s);
  if (!d.ok()) {
    return d.error();
  }
  auto st = (*d)->prepare("SELECT count(*) FROM entries WHERE box = ?1");
  if (!st.ok()) {
    return st.error();
  }
  st->bind(1, _s->name);
  const int rc = sqlite3_step(st->get());
  if (rc != SQLITE_ROW) {
    return (*d)->fail(rc, QStringLiteral("read"));
  }
  return qint64(sqlite3_column_int64(st->get(), 0));
}

Status Box::deleteFromDisk() {
  auto d = storeOf(_s);
  if (!d.ok()) {
    return d.error();
  }
  StoreImpl& impl = **d;
  Status s = impl.write([&]() -> Status {
    for (const char* sql : {"DELETE FROM entries WHERE box = ?1", "DELETE FROM boxes WHERE name = ?1"}) {
      auto st = impl.prepare(sql);
      if (!st.ok()) {
        return st.error();
      }
      st->bind(1, _s->name);
      if (Status r = impl.run(*st); !r.ok()) {
        return r;
      }
    }
    return {};
  });
  if (s.ok()) {
    _s->closed = true;
  }
  return s;
}

Error Box::failed(Error error) {
  if (_s && _s->store) {
    _s->store->markFailed(error);
  }
  return error;
}

void Box::close() {
  if (_s) {
    _s->closed = true;
  }
}

}  // namespace qorvi::storage
