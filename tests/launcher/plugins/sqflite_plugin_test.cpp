// The SQLite plug-in: bound arguments, answers by method, and databases kept
// inside their folder.
#include "launcher/plugins/sqflite_plugin.h"
#include "plugin_fixture.h"
#include "support/test_support.h"

#include <QFile>
#include <gtest/gtest.h>

namespace qorvi::launcher::test {
namespace {

const QString kChannel = QStringLiteral("sqflite");

TEST(SqflitePlugin, RunsStatementsWithBoundArguments) {
  qorvi::test::TempDir dir;
  Engine engine;
  engine.add<SqflitePlugin>("SqflitePlugin", dir.path());
  MethodReply opened = engine.call(kChannel, QStringLiteral("openDatabase"), {{"path", "a.db"}});
  ASSERT_TRUE(opened.isSuccess()) << opened.message.toStdString();
  const json id = opened.value["id"];
  EXPECT_TRUE(engine.call(kChannel, "execute", {{"id", id}, {"sql", "CREATE TABLE t(k TEXT, v REAL)"}}).isSuccess());
  // A hostile value stays a value.
  const std::string hostile = "x'); DROP TABLE t; --";
  MethodReply inserted = engine.call(kChannel, "insert",
                                     {{"id", id}, {"sql", "INSERT INTO t VALUES(?, ?)"}, {"arguments", {hostile, 1.5}}});
  EXPECT_EQ(inserted.value, 1);
  EXPECT_EQ(engine.call(kChannel, "update", {{"id", id}, {"sql", "UPDATE t SET v = ?"}, {"arguments", {2}}}).value, 1);
  MethodReply rows = engine.call(kChannel, "query", {{"id", id}, {"sql", "SELECT k, v FROM t WHERE v > ?"},
                                                     {"arguments", {1}}});
  ASSERT_TRUE(rows.isSuccess());
  EXPECT_EQ(rows.value["columns"], json::array({"k", "v"}));
  EXPECT_EQ(rows.value["rows"], json::array({json::array({hostile, 2.0})}));
  EXPECT_EQ(engine.call(kChannel, "query", {{"id", id}, {"sql", "SELEC"}}).code, QStringLiteral("sqlite_error"));
  EXPECT_EQ(engine.call(kChannel, "query", {{"id", id}, {"sql", "SELECT ?"}, {"arguments", {json::object()}}}).code,
            QStringLiteral("bad_args"));
  EXPECT_TRUE(engine.call(kChannel, "closeDatabase", {{"id", id}}).isSuccess());
  EXPECT_EQ(engine.call(kChannel, "query", {{"id", id}, {"sql", "SELECT 1"}}).code, QStringLiteral("sqlite_error"));
}

TEST(SqflitePlugin, KeepsDatabasesInTheirFolder) {
  qorvi::test::TempDir dir;
  Engine engine;
  engine.add<SqflitePlugin>("SqflitePlugin", dir.file("databases"));
  for (const char* path : {"../escape.db", "/etc/passwd", "", "sub/../../x.db"}) {
    EXPECT_EQ(engine.call(kChannel, "openDatabase", {{"path", path}}).code, QStringLiteral("bad_args")) << path;
    EXPECT_EQ(engine.call(kChannel, "deleteDatabase", {{"path", path}}).code, QStringLiteral("bad_args")) << path;
  }
  EXPECT_FALSE(QFile::exists(dir.file("escape.db")));
  MethodReply nested = engine.call(kChannel, "openDatabase", {{"path", "sub/b.db"}});
  EXPECT_TRUE(nested.isSuccess());
  EXPECT_TRUE(engine.call(kChannel, "deleteDatabase", {{"path", "sub/b.db"}}).isSuccess());
  EXPECT_FALSE(QFile::exists(dir.file("databases/sub/b.db")));
}

}  // namespace
}  // namespace qorvi::launcher::test
