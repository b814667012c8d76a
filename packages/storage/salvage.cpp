// Copying what still reads out of a damaged database file into a fresh one.
#include "storage/store.h"
#include "storage/store_p.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <sqlite3.h>

namespace qorvi::storage {

namespace {

// A read-only connection to the damaged file, with its statement.
struct Source {
  sqlite3* db = nullptr;
  ~Source() {
    if (db) sqlite3_close_v2(db);
  }
};

struct Query {
  sqlite3_stmt* st = nullptr;
  ~Query() { sqlite3_finalize(st); }
};

bool stepped(int rc, bool& failed) {
  if (rc == SQLITE_ROW) return true;
  failed = rc != SQLITE_DONE;
  return false;
}

}  // namespace

Result<Store::Salvage> Store::copyReadableFrom(const QString& damaged) {
  Source source;
  // Without a journal beside it the file is read as immutable, so not even a
  // shared-memory file is made next to what was kept aside.
  const bool journal = QFileInfo::exists(damaged + QStringLiteral("-wal"));
  const QByteArray file = journal ? QFile::encodeName(damaged)
                                  : QUrl::fromLocalFile(damaged).toEncoded() + QByteArrayLiteral("?immutable=1");
  int rc = sqlite3_open_v2(file.constData(), &source.db, SQLITE_OPEN_READONLY | (journal ? 0 : SQLITE_OPEN_URI), nullptr);
  if (rc != SQLITE_OK) {
    const QString why = QString::fromUtf8(source.db ? sqlite3_errmsg(source.db) : sqlite3_errstr(rc));
    return Error{Error::Code::Corrupt, QStringLiteral("salvage: open: ") + why, damaged};
  }
  // Damaged pages must fail the read, not be taken for data.
  sqlite3_exec(source.db, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);

  Salvage salvage;
  // The box list first, as far as it reads.
  std::vector<std::pair<QString, qint64>> boxes;
  {
    Query q;
    rc = sqlite3_prepare_v2(source.db, "SELECT name, next_key FROM boxes", -1, &q.st, nullptr);
    if (rc != SQLITE_OK) {
      salvage.boxListCut = true;
    } else {
      bool failed = false;
      while (stepped(sqlite3_step(q.st), failed)) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(q.st, 0));
        boxes.emplace_back(QString::fromUtf8(name, sqlite3_column_bytes(q.st, 0)), sqlite3_column_int64(q.st, 1));
      }
      salvage.boxListCut = failed;
    }
  }
  salvage.boxes = static_cast<int>(boxes.size());
  if (boxes.empty()) {
    return salvage;
  }

  // Every entry's place, keys only (a value's pages are not read here);
  // then each value by itself, so a damaged one costs only itself.
  std::vector<std::pair<QString, Key>> places;
  bool placesCut = false;
  {
    Query q;
    rc = sqlite3_prepare_v2(source.db, "SELECT box, key FROM entries", -1, &q.st, nullptr);
    if (rc != SQLITE_OK) {
      placesCut = true;
    } else {
      while (stepped(sqlite3_step(q.st), placesCut)) {
        const auto* box = reinterpret_cast<const char*>(sqlite3_column_text(q.st, 0));
        QString name = QString::fromUtf8(box, sqlite3_column_bytes(q.st, 0));
        if (sqlite3_column_type(q.st, 1) == SQLITE_INTEGER) {
          places.emplace_back(std::move(name), Key(qint64(sqlite3_column_int64(q.st, 1))));
        } else {
          const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(q.st, 1));
          places.emplace_back(std::move(name), Key(QString::fromUtf8(key, sqlite3_column_bytes(q.st, 1))));
        }
      }
    }
  }
  if (placesCut) salvage.boxListCut = true;

  const Status written = transaction([&]() -> Status {
    auto addBox = _d->prepare("INSERT OR REPLACE INTO boxes(name, next_key) VALUES(?1, ?2)");
    if (!addBox.ok()) return addBox.error();
    auto addEntry = _d->prepare("INSERT OR REPLACE INTO entries(box, key, type, value) VALUES(?1, ?2, ?3, ?4)");
    if (!addEntry.ok()) return addEntry.error();
    for (const auto& [name, nextKey] : boxes) {
      addBox->bind(1, name);
      addBox->bind(2, nextKey);
      if (Status s = _d->run(*addBox); !s.ok()) return s;
      sqlite3_reset(addBox->get());
    }
    Query q;
    rc = sqlite3_prepare_v2(source.db, "SELECT type, value FROM entries WHERE box = ?1 AND key = ?2", -1, &q.st, nullptr);
    if (rc != SQLITE_OK) {
      for (const auto& [name, nextKey] : boxes) salvage.damagedBoxes.append(name);
      return {};
    }
    for (const auto& [name, key] : places) {
      const bool known = std::any_of(boxes.begin(), boxes.end(), [&name = name](const auto& b) { return b.first == name; });
      sqlite3_reset(q.st);
      const QByteArray utf8 = name.toUtf8();
      sqlite3_bind_text(q.st, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
      if (key.isInt()) {
        sqlite3_bind_int64(q.st, 2, key.toInt());
      } else {
        const QByteArray k = key.toString().toUtf8();
        sqlite3_bind_text(q.st, 2, k.constData(), int(k.size()), SQLITE_TRANSIENT);
      }
      if (!known || sqlite3_step(q.st) != SQLITE_ROW) {
        if (!salvage.damagedBoxes.contains(name)) salvage.damagedBoxes.append(name);
        continue;
      }
      addEntry->bind(1, name);
      addEntry->bind(2, key);
      addEntry->bind(3, qint64(sqlite3_column_int64(q.st, 0)));
      const void* blob = sqlite3_column_blob(q.st, 1);
      const int n = sqlite3_column_bytes(q.st, 1);
      if (sqlite3_errcode(source.db) != SQLITE_OK && sqlite3_errcode(source.db) != SQLITE_ROW) {
        if (!salvage.damagedBoxes.contains(name)) salvage.damagedBoxes.append(name);
        continue;
      }
      addEntry->bindBlob(4, blob ? QByteArray(static_cast<const char*>(blob), n) : QByteArray(""));
      if (Status s = _d->run(*addEntry); !s.ok()) return s;
      sqlite3_reset(addEntry->get());
      ++salvage.entries;
    }
    return {};
  });
  if (!written.ok()) {
    return written.error();
  }
  return salvage;
}

}  // namespace qorvi::storage
