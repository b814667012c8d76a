// The SQLite plug-in of the main window: databases in the application's own
// databases folder, statements with bound arguments only.
#pragma once

#include "plugin_host/method_codec.h"

#include <QHash>
#include <QString>

struct sqlite3;

namespace qorvi::host {
class PluginRegistrar;
class MethodResult;
}  // namespace qorvi::host

namespace qorvi::launcher {

class SqflitePlugin final {
public:
  static void registerWithRegistrar(host::PluginRegistrar* registrar);
  // With the databases in `databasesPath` (tests).
  static void registerWithRegistrar(host::PluginRegistrar* registrar, const QString& databasesPath);

  explicit SqflitePlugin(QString databasesPath);
  ~SqflitePlugin();
  SqflitePlugin(const SqflitePlugin&) = delete;
  SqflitePlugin& operator=(const SqflitePlugin&) = delete;

  void handleMethodCall(const host::MethodCall& call, const host::MethodResult& result);

  // `name` resolved inside the databases folder; empty when it would leave it.
  [[nodiscard]] QString resolve(const QString& name) const;

private:
  // What a statement's call answers.
  enum class Answer { nothing, insertedRowId, changedRows, rows };

  void open(const host::json& args, const host::MethodResult& result);
  void close(const host::json& args, const host::MethodResult& result);
  void remove(const host::json& args, const host::MethodResult& result);
  void run(Answer answerWith, const host::json& args, const host::MethodResult& result);

  QString _databasesPath;
  QHash<int, sqlite3*> _open;
  int _nextId = 1;
};

}  // namespace qorvi::launcher
