// A process killed (SIGKILL) at any moment while the workspace is being
// dragged leaves "custom" holding one whole document that was written: the
// old or the new one, never a torn one. The child is this test binary.
#include "app/core/cache/user_cache.h"
#include "app/core/storage/app_storage.h"
#include "app/module/custom/init_cc_views.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace qorvi::providers::custom {
namespace {

constexpr const char* kFolderVariable = "QORVI_CUSTOM_CRASH_FOLDER";

void bind(const QString& folder) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  core::AppStorage::instance().setFolder(folder);
  module::custom::initCCViews();
  ASSERT_TRUE(async::blockingWait(cache::UserCache::current().setupWithUserID(QStringLiteral("K"))).ok());
}

// The child: moves the first card of its one tab to x = 1, 2, … and writes
// each step as the end of a gesture does, until it is killed.
TEST(CustomCrashChild, DragsUntilKilled) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  if (folder.isEmpty()) GTEST_SKIP() << "run by CustomCrash only";
  bind(folder);
  CustomManager manager;
  qorvi::test::drainEvents();
  qint64 tab = manager.data().tabList().empty() ? manager.openTabWithTemplate(2) : manager.data().tabList().front().id();
  auto configs = manager.getCustomInfoByTabId(tab)->cardsInfo;
  const auto layout = manager.getCustomInfoByTabId(tab)->tabInfo.ccLayoutConfig;
  std::puts("ready");
  std::fflush(stdout);
  for (int i = 1;; ++i) {
    configs.front().x = i;
    manager.updateTabConfigs(tab, configs, layout);
    manager.flush();
    QCoreApplication::processEvents();
  }
}

TEST(CustomCrash, AKillAtAnyMomentLeavesAWholeWrittenDocument) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (int round = 0; round < 50; ++round) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kFolderVariable), dir.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=CustomCrashChild.*")});
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      child.waitForReadyRead(50);
      return child.readAllStandardOutput().contains("ready") || child.state() != QProcess::Running;
    }, 20000));
    QThread::msleep(QRandomGenerator::global()->bounded(1, 250));
    child.kill();  // SIGKILL
    ASSERT_TRUE(child.waitForFinished(10000));
    // The stored document is whole: one tab of the 2x2 grid whose first
    // card stands at one of the written places.
    bind(dir.path());
    const auto text = cache::UserCache::current().getString(CustomManager::kCacheKey);
    ASSERT_TRUE(text.ok());
    if (text.value().isEmpty()) {  // killed before the first commit
      (void)async::blockingWait(cache::UserCache::current().logout());
      continue;
    }
    const auto parsed = json::parse(text.value().toUtf8());
    ASSERT_TRUE(parsed && parsed->is_object()) << "a torn document";
    ASSERT_EQ((*parsed)["tabList"].size(), 1u);
    const Json& cards = (*parsed)["tabList"][0]["tabConfigs"];
    ASSERT_EQ(cards.size(), 4u);
    const double x = cards[0]["x"].get<double>();
    EXPECT_GE(x, 0);
    EXPECT_EQ(x, std::floor(x));
    EXPECT_EQ(cards[1]["x"].get<double>(), 690);
    (void)async::blockingWait(cache::UserCache::current().logout());
  }
}

}  // namespace
}  // namespace qorvi::providers::custom
