#include "app/core/storage/app_storage.h"

#include "error_guard/error_guard.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace qorvi::core {
namespace {

TEST(AppStorageInSubWindow, SharesThePreferencesButOpensNoDatabase) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("trade"));
  test::TempDir dir;
  AppStorage::instance().setFolder(dir.path());
  EXPECT_TRUE(AppStorage::instance().preferences().ok());
  EXPECT_FALSE(AppStorage::instance().cacheStore().ok());
  EXPECT_FALSE(AppStorage::instance().userStore().ok());
  EXPECT_FALSE(QFileInfo::exists(dir.file("cache.db")));
  EXPECT_FALSE(QFileInfo::exists(dir.file("user_data.db")));
  AppStorage::instance().setFolder(QString());
}

}  // namespace
}  // namespace qorvi::core
