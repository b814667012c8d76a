// A broken promise while the application object goes resumes nobody: the
// objects its waiters work for are being destroyed around it.
#include "support/test_support.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

TEST(CompleterAtTeardown, APromiseBrokenWhileTheApplicationGoesLeavesItsWaiterSuspended) {
  QProcess child;
  child.start(qorvi::test::builtFile(QStringLiteral(QORVI_ASYNC_TEARDOWN_CHILD)), {});
  ASSERT_TRUE(child.waitForFinished(30000));
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAllStandardError().toStdString();
  EXPECT_EQ(child.exitCode(), 0);
  EXPECT_EQ(child.readAllStandardOutput().trimmed(), "left waiting");
}

}  // namespace
