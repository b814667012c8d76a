#include "app/core/cacher/cacher.h"

#include "app/core/storage/app_storage.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

namespace qorvi::cacher {
namespace {

TEST(CacherInSubWindow, WorksInMemoryAndNeverTouchesTheDisk) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("quote_detail"));
  test::TempDir dir;
  core::AppStorage::instance().setFolder(dir.path());
  auto c = async::blockingWait(Cacher<QString, QString>::getInstance("com.quote.cache.qorv", 2));
  ASSERT_TRUE(c.ok());
  EXPECT_FALSE(c->impl().diskUsable());
  async::blockingWait(c->set("a", "1"));
  async::blockingWait(c->set("b", "2"));
  async::blockingWait(c->set("c", "3"));
  EXPECT_EQ(c->get("a"), std::nullopt);
  EXPECT_EQ(c->get("c"), "3");
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  core::AppStorage::instance().setFolder(QString());
}

}  // namespace
}  // namespace qorvi::cacher
