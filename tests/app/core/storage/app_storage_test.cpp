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

// One damaged page costs only what lies on it: the other user's workspace
// is copied into the fresh file, and the log names the box that lost entries.
TEST_F(AppStorageTest, WhatStillReadsOfADamagedUserFileIsCopiedIntoTheNewOne) {
  const QString path = _dir.file("user_data.db");
  const QString intact = QString(60000, u'甲');
  {
    auto store = storage::Store::open(path);
    ASSERT_TRUE(store.ok());
    auto a = (*store)->box(QStringLiteral("user_A"));
    ASSERT_TRUE(a.ok());
    ASSERT_TRUE(a->put(storage::Key(QStringLiteral("custom")), storage::Value::fromString(intact)).ok());
    ASSERT_TRUE(a->put(storage::Key(QStringLiteral("custom_show_grid")), storage::Value::fromBool(true)).ok());
    ASSERT_TRUE(a->add(storage::Value::fromString(QStringLiteral("腾讯"))).ok());
    auto b = (*store)->box(QStringLiteral("user_B"));
    ASSERT_TRUE(b.ok());
    ASSERT_TRUE(b->put(storage::Key(QStringLiteral("custom")), storage::Value::fromString(QString(60000, u'乙'))).ok());
    (*store)->close();
  }
  // The last written pages hold user_B's workspace: one of them is overwritten.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const qint64 pages = file.size() / 4096;
  ASSERT_GT(pages, 40);
  ASSERT_TRUE(file.seek((pages - 3) * 4096));
  QByteArray junk(4096, '\0');
  for (int i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 131 + 7) % 256);
  file.write(junk);
  file.close();

  auto user = AppStorage::instance().userStore();
  ASSERT_TRUE(user.ok()) << user.error().toString().toStdString();
  auto a = (*user)->box(QStringLiteral("user_A"));
  ASSERT_TRUE(a.ok());
  EXPECT_EQ(a->get<QString>(storage::Key(QStringLiteral("custom"))).value(), std::optional<QString>(intact));
  EXPECT_EQ(a->get<bool>(storage::Key(QStringLiteral("custom_show_grid"))).value(), std::optional<bool>(true));
  // The key counter came along: a new entry does not take the copied one's key.
  ASSERT_TRUE(a->add(storage::Value::fromString(QStringLiteral("阿里"))).ok());
  EXPECT_EQ(a->count().value(), 4);
  QFile log(_dir.file(QString::fromLatin1(AppStorage::kStartupLogFile)));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(text.contains(QStringLiteral("entries lost in the boxes user_B"))) << text.toStdString();
  EXPECT_EQ(QDir(_dir.path()).entryList({QStringLiteral("user_data.db.damaged-*")}, QDir::Files).size(), 1);
}

TEST_F(AppStorageTest, AnEmptyPreferencesFileIsTakenAsNewAndSaysSo) {
  QFile empty(_dir.file("preferences.db"));
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();
  ASSERT_TRUE(AppStorage::instance().preferences().ok());
  QFile log(_dir.file(QString::fromLatin1(AppStorage::kStartupLogFile)));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("preferences.db was empty; it is taken as a new store"));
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
