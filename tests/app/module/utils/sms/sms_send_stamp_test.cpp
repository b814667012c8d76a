// The resend wait: counted on the monotonic clock within one boot, so moving
// the system clock neither ends nor stretches it; wall-clock time only for a
// send of another boot or one written without the monotonic stamp.
#include "app/module/utils/sms/sms_send_stamp.h"
#include "app/providers/models/sms_code.h"
#include "clock/fake_clock.h"
#include "storage/preferences.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

using std::chrono::seconds;

const QString kBoot = QStringLiteral("boot-a");

class SmsSendStampTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    auto opened = storage::Preferences::open(dir.filePath(QStringLiteral("prefs.db")));
    ASSERT_TRUE(opened.ok());
    prefs = opened.value();
  }
  int left(const QString& boot = kBoot) { return SmsSendStamp::secondsLeft(*prefs, clock, boot); }

  QTemporaryDir dir;
  std::shared_ptr<storage::Preferences> prefs;
  clock::FakeClock clock;
};

TEST_F(SmsSendStampTest, CountsDownFromTheSendAndShowsTheButtonAfterSixtySeconds) {
  EXPECT_EQ(left(), 0);  // nothing sent yet
  SmsSendStamp::record(*prefs, clock, kBoot);
  EXPECT_EQ(prefs->getInt(QString::fromLatin1(providers::kLeastSmsCodeSendKey)), clock.msSinceEpoch());
  EXPECT_EQ(left(), 60);
  clock.advance(seconds(20));
  EXPECT_EQ(left(), 40);
  clock.advance(std::chrono::milliseconds(39'999));
  EXPECT_EQ(left(), 1);
  clock.advance(std::chrono::milliseconds(1));
  EXPECT_EQ(left(), 0);
}

TEST_F(SmsSendStampTest, MovingTheWallClockDuringTheWaitChangesNothing) {
  SmsSendStamp::record(*prefs, clock, kBoot);
  clock.advance(seconds(20));
  const QDateTime now = clock.nowUtc();
  clock.setWallTime(now.addSecs(-3600));
  EXPECT_EQ(left(), 40);
  clock.setWallTime(now.addSecs(3600));
  EXPECT_EQ(left(), 40);
  clock.advance(seconds(39));
  EXPECT_EQ(left(), 1);
}

TEST_F(SmsSendStampTest, WithoutAStampOfThisBootTheWallClockRuleApplies) {
  struct Case {
    const char* name;
    qint64 wallOffsetMs;  // stamp relative to now
    int expected;
  };
  const Case cases[] = {{"twenty seconds old", -20'000, 40},
                        {"in the future", +5'000, 0},
                        {"sixty seconds old", -60'000, 0},
                        {"an hour old", -3'600'000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written by another boot: its monotonic reading means nothing here.
    SmsSendStamp::record(*prefs, clock, QStringLiteral("boot-old"));
    ASSERT_TRUE(prefs->setInt(QString::fromLatin1(providers::kLeastSmsCodeSendKey), clock.msSinceEpoch() + c.wallOffsetMs)
                    .ok());
    EXPECT_EQ(left(), c.expected);
    // The same epoch stamp with no monotonic twin at all.
    ASSERT_TRUE(prefs->remove(QString::fromLatin1(kLeastSmsCodeSendMonotonicKey)).ok());
    EXPECT_EQ(left(), c.expected);
  }
}

TEST_F(SmsSendStampTest, AnEpochStampWrittenAloneLaterIsNotReadThroughAnOlderMonotonicStamp) {
  SmsSendStamp::record(*prefs, clock, kBoot);
  clock.advance(seconds(70));
  // Another writer stores only the epoch stamp of a send 10 s ago.
  ASSERT_TRUE(
      prefs->setInt(QString::fromLatin1(providers::kLeastSmsCodeSendKey), clock.msSinceEpoch() - 10'000).ok());
  EXPECT_EQ(left(), 50);
}

TEST_F(SmsSendStampTest, AnEmptyBootIdNeverTrustsTheMonotonicStamp) {
  SmsSendStamp::record(*prefs, clock, QString());
  clock.advance(seconds(10));
  clock.setWallTime(clock.nowUtc().addSecs(-3600));
  EXPECT_EQ(SmsSendStamp::secondsLeft(*prefs, clock, QString()), 0);
}

TEST(BootId, IsReadFromTheSystem) { EXPECT_FALSE(currentBootId().isEmpty()); }

}  // namespace
}  // namespace qorvi::module
