#include "app/core/storage/app_storage.h"

#include "error_guard/error_guard.h"
#include "storage/preferences.h"
#include "storage/store.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace qorvi::core {
namespace {

class AppStorageTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { ErrorGuard::instance().setWindowFlag(QStringLiteral("main")); }
  void SetUp() override { AppStorage::instance().setFolder(_dir.path()); }
  void TearDown() override { AppStorage::instance().setFolder(QString()); }

  test::TempDir _dir;
};

TEST_F(AppStorageTest, OpensEachFileOnceInTheFolder) {
  AppStorage& s = AppStorage::instance();
  auto prefs = s.preferences();
  auto cache = s.cacheStore();
  auto user = s.userStore();
  ASSERT_TRUE(prefs.ok() && cache.ok() && user.ok());
  EXPECT_EQ((*prefs)->path(), _dir.file("preferences.db"));
  EXPECT_EQ((*cache)->path(), _dir.file("cache.db"));
  EXPECT_EQ((*user)->path(), _dir.file("user_data.db"));
  EXPECT_TRUE((*cache)->isCache());
  EXPECT_FALSE((*user)->isCache());
  EXPECT_EQ(s.cacheStore()->get(), cache->get());
  EXPECT_EQ(s.preferences()->get(), prefs->get());
}

TEST_F(AppStorageTest, ADamagedCacheFileIsMadeAgainAndDamagedUserDataIsKeptAside) {
  for (const char* name : {"cache.db", "user_data.db"}) {
    QFile f(_dir.file(QString::fromLatin1(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'x'));
  }
  auto cache = AppStorage::instance().cacheStore();
  ASSERT_TRUE(cache.ok()) << cache.error().toString().toStdString();
  EXPECT_EQ((*cache)->recoveries(), 1);
  // The user's data is never wiped: its bytes stay beside the fresh file.
  auto user = AppStorage::instance().userStore();
  ASSERT_TRUE(user.ok()) << user.error().toString().toStdString();
  const QStringList kept = QDir(_dir.path()).entryList({QStringLiteral("user_data.db.damaged-*")}, QDir::Files);
  ASSERT_EQ(kept.size(), 1) << QDir(_dir.path()).entryList().join(u' ').toStdString();
  QFile aside(_dir.file(kept.first()));
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), QByteArray(8192, 'x'));
  QFile log(_dir.file(QString::fromLatin1(AppStorage::kStartupLogFile)));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("user_data.db did not open as a database"));
}

TEST_F(AppStorageTest, AFailedOpenIsTriedAgain) {
  // A folder where the file should be: nothing can be opened there.
  ASSERT_TRUE(QDir().mkpath(_dir.file("user_data.db")));
  EXPECT_FALSE(AppStorage::instance().userStore().ok());
  ASSERT_TRUE(QDir(_dir.file("user_data.db")).removeRecursively());
  EXPECT_TRUE(AppStorage::instance().userStore().ok());
}

}  // namespace
}  // namespace qorvi::core
