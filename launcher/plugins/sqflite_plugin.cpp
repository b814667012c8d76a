#include "launcher/plugins/sqflite_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/plugin_channel.h"
#include "plugin_host/method_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sqlite3.h>

namespace qorvi::launcher {

namespace {

using host::json;

// Binds positional arguments; false with a message on a value SQLite can't take.
bool bindArguments(sqlite3_stmt* stmt, const json& arguments, QString* error) {
  if (arguments.is_null()) {
    return true;
  }
  if (!arguments.is_array()) {
    *error = QStringLiteral("arguments must be a list");
    return false;
  }
  int index = 1;
  for (const json& a : arguments) {
    int rc = SQLITE_OK;
    if (a.is_null()) {
      rc = sqlite3_bind_null(stmt, index);
    } else if (a.is_boolean()) {
      rc = sqlite3_bind_int(stmt, index, a.get<bool>() ? 1 : 0);
    } else if (a.is_number_integer()) {
      rc = sqlite3_bind_int64(stmt, index, a.get<sqlite3_int64>());
    } else if (a.is_number_float()) {
      rc = sqlite3_bind_double(stmt, index, a.get<double>());
    } else if (a.is_string()) {
      const std::string& s = a.get_ref<const std::string&>();
      rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    } else {
      *error = QStringLiteral("argument %1 is neither null, a number nor a text").arg(index);
      return false;
    }
    if (rc != SQLITE_OK) {
      *error = QString::fromUtf8(sqlite3_errstr(rc));
      return false;
    }
    ++index;
  }
  return true;
}

json columnValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      return json(static_cast<int64_t>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
      return json(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
      return json(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                              static_cast<size_t>(sqlite3_column_bytes(stmt, column))));
    case SQLITE_BLOB: {
      const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, column));
      json bytes = json::array();
      for (int i = 0; i < sqlite3_column_bytes(stmt, column); ++i) {
        bytes.push_back(data[i]);
      }
      return bytes;
    }
    default:
      return nullptr;
  }
}

}  // namespace

void SqflitePlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  registerWithRegistrar(registrar, QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                                       .filePath(QStringLiteral("databases")));
}

void SqflitePlugin::registerWithRegistrar(host::PluginRegistrar* registrar, const QString& databasesPath) {
  bindChannel(registrar, QStringLiteral("sqflite"), std::make_shared<SqflitePlugin>(databasesPath));
}

SqflitePlugin::SqflitePlugin(QString databasesPath) : _databasesPath(std::move(databasesPath)) {}

SqflitePlugin::~SqflitePlugin() {
  for (sqlite3* db : std::as_const(_open)) {
    sqlite3_close_v2(db);
  }
}

QString SqflitePlugin::resolve(const QString& name) const {
  if (name.isEmpty()) {
    return {};
  }
  const QString root = QDir::cleanPath(_databasesPath);
  const QString path = QDir::cleanPath(QDir::isAbsolutePath(name) ? name : QDir(root).filePath(name));
  if (!path.startsWith(root + QLatin1Char('/'))) {
    return {};
  }
  return path;
}

void SqflitePlugin::handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) {
  using Self = SqflitePlugin;
  static const host::MethodTable<Self> methods{
      {"getDatabasesPath",
       [](Self& p, const json&, const host::MethodResult& r) { r.success(args::text(p._databasesPath)); }},
      {"openDatabase", &Self::open},
      {"closeDatabase", &Self::close},
      {"deleteDatabase", &Self::remove},
      {"execute", [](Self& p, const json& a, const host::MethodResult& r) { p.run(Answer::nothing, a, r); }},
      {"insert", [](Self& p, const json& a, const host::MethodResult& r) { p.run(Answer::insertedRowId, a, r); }},
      {"update", [](Self& p, const json& a, const host::MethodResult& r) { p.run(Answer::changedRows, a, r); }},
      {"query", [](Self& p, const json& a, const host::MethodResult& r) { p.run(Answer::rows, a, r); }},
  };
  methods.dispatch(*this, call, result);
}

void SqflitePlugin::close(const json& arguments, const host::MethodResult& result) {
  const int id = args::intOr(arguments, "id", 0);
  if (sqlite3* db = _open.take(id)) {
    sqlite3_close_v2(db);
    result.success();
  } else {
    result.error(QStringLiteral("sqlite_error"), QStringLiteral("database %1 is not open").arg(id));
  }
}

void SqflitePlugin::remove(const json& arguments, const host::MethodResult& result) {
  const QString path = resolve(args::stringOr(arguments, "path"));
  if (path.isEmpty()) {
    result.error(QStringLiteral("bad_args"), QStringLiteral("path must lie in the databases folder"));
    return;
  }
  for (auto it = _open.begin(); it != _open.end();) {
    if (QString::fromUtf8(sqlite3_db_filename(it.value(), "main")) == path) {
      sqlite3_close_v2(it.value());
      it = _open.erase(it);
    } else {
      ++it;
    }
  }
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    QFile::remove(path + QLatin1String(suffix));
  }
  result.success();
}

void SqflitePlugin::open(const host::json& arguments, const host::MethodResult& result) {
  const QString path = resolve(args::stringOr(arguments, "path"));
  if (path.isEmpty()) {
    result.error(QStringLiteral("bad_args"), QStringLiteral("path must lie in the databases folder"));
    return;
  }
  QDir().mkpath(QFileInfo(path).absolutePath());
  const bool readOnly = args::boolOr(arguments, "readOnly", false);
  sqlite3* db = nullptr;
  const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const QString message = QString::fromUtf8(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    result.error(QStringLiteral("sqlite_error"), message);
    return;
  }
  sqlite3_busy_timeout(db, 5000);
  const int id = _nextId++;
  _open.insert(id, db);
  json answer = json::object();
  answer["id"] = id;
  result.success(answer);
}

void SqflitePlugin::run(Answer answerWith, const host::json& arguments, const host::MethodResult& result) {
  sqlite3* db = _open.value(args::intOr(arguments, "id", 0), nullptr);
  if (db == nullptr) {
    result.error(QStringLiteral("sqlite_error"), QStringLiteral("database is not open"));
    return;
  }
  const QByteArray sql = args::stringOr(arguments, "sql").toUtf8();
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
    result.error(QStringLiteral("sqlite_error"), QString::fromUtf8(sqlite3_errmsg(db)));
    return;
  }
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(stmt, &sqlite3_finalize);
  QString error;
  const json* bound = args::find(arguments, "arguments");
  if (!bindArguments(stmt, bound != nullptr ? *bound : json(), &error)) {
    result.error(QStringLiteral("bad_args"), error);
    return;
  }
  json columns = json::array();
  for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
    columns.push_back(std::string(sqlite3_column_name(stmt, c)));
  }
  json rows = json::array();
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    json row = json::array();
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
      row.push_back(columnValue(stmt, c));
    }
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    result.error(QStringLiteral("sqlite_error"), QString::fromUtf8(sqlite3_errmsg(db)));
    return;
  }
  switch (answerWith) {
  case Answer::insertedRowId:
    result.success(static_cast<int64_t>(sqlite3_last_insert_rowid(db)));
    break;
  case Answer::changedRows:
    result.success(sqlite3_changes(db));
    break;
  case Answer::rows: {
    json answer = json::object();
    answer["columns"] = std::move(columns);
    answer["rows"] = std::move(rows);
    result.success(answer);
    break;
  }
  case Answer::nothing:
    result.success();
    break;
  }
}

}  // namespace qorvi::launcher
