// The preferences plug-in over the shared preferences file.
#include "launcher/plugins/shared_preferences_plugin.h"
#include "plugin_fixture.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <QFile>
#include <gtest/gtest.h>

namespace qorvi::launcher::test {
namespace {

const QString kPreferencesChannel = QStringLiteral("shared_preferences");

TEST(SharedPreferencesPlugin, TypedValuesRoundTripAndReachTheSharedFile) {
  qorvi::test::TempDir dir;
  Engine engine;
  engine.add<SharedPreferencesPlugin>("SharedPreferencesPlugin", dir.file("prefs.db"));
  EXPECT_EQ(engine.call(kPreferencesChannel, "setBool", {{"key", "flutter.a"}, {"value", true}}).value, true);
  EXPECT_EQ(engine.call(kPreferencesChannel, "setInt", {{"key", "flutter.b"}, {"value", 7}}).value, true);
  EXPECT_EQ(engine.call(kPreferencesChannel, "setDouble", {{"key", "flutter.c"}, {"value", 0.5}}).value, true);
  EXPECT_EQ(engine.call(kPreferencesChannel, "setString", {{"key", "other"}, {"value", "价"}}).value, true);
  EXPECT_EQ(engine.call(kPreferencesChannel, "setStringList", {{"key", "flutter.d"}, {"value", {"x", "y"}}}).value, true);
  EXPECT_EQ(engine.call(kPreferencesChannel, "setInt", {{"key", "flutter.e"}, {"value", "7"}}).code, QStringLiteral("bad_args"));

  json all = engine.call(kPreferencesChannel, "getAll", {{"prefix", "flutter."}}).value;
  EXPECT_EQ(all, json({{"flutter.a", true}, {"flutter.b", 7}, {"flutter.c", 0.5}, {"flutter.d", {"x", "y"}}}));

  // Another reader of the same file (another window) sees the same values.
  auto other = storage::Preferences::open(dir.file("prefs.db"));
  ASSERT_TRUE(other.ok());
  EXPECT_EQ((*other)->getString(QStringLiteral("other")), QStringLiteral("价"));

  EXPECT_EQ(engine.call(kPreferencesChannel, "remove", {{"key", "flutter.a"}}).value, true);
  EXPECT_EQ(engine.call(kPreferencesChannel, "clear", {{"prefix", "flutter."}}).value, true);
  EXPECT_EQ(engine.call(kPreferencesChannel, "getAll", {{"prefix", "flutter."}}).value, json::object());
  EXPECT_EQ((*other)->getString(QStringLiteral("other")), QStringLiteral("价"));
}

TEST(SharedPreferencesPlugin, DamagedFileIsReportedNotWiped) {
  qorvi::test::TempDir dir;
  QFile f(dir.file("prefs.db"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(8192, 'x'));
  f.close();
  Engine engine;
  engine.add<SharedPreferencesPlugin>("SharedPreferencesPlugin", dir.file("prefs.db"));
  EXPECT_EQ(engine.call(kPreferencesChannel, "getAll").code, QStringLiteral("preferences_error"));
  EXPECT_EQ(QFile(dir.file("prefs.db")).size(), 8192);
}

}  // namespace
}  // namespace qorvi::launcher::test
