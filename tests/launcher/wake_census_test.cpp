// The event census counts what every thread delivers: network and pool
// threads count at the same time as the window thread, and each second's
// table holds all of it.
#include "launcher/wake_census.h"
#include "support/test_support.h"

#include <QEvent>
#include <QFile>
#include <QObject>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace qorvi::launcher {
namespace {

qint64 countedFor(const QString& path, const QString& prefix) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
  qint64 total = 0;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const int space = line.indexOf(' ');
    if (space > 0 && line.mid(space + 1).startsWith(prefix.toUtf8())) total += line.left(space).toLongLong();
  }
  return total;
}

TEST(WakeCensusTest, EventsOfSeveralThreadsAtOnceAreAllCounted) {
  test::TempDir dir;
  const QString path = dir.file(QStringLiteral("census.txt"));
  qputenv("QORVI_WAKE_CENSUS", path.toUtf8());
  WakeCensus::startFromEnvironment();
  ASSERT_TRUE(WakeCensus::on());

  constexpr int kThreads = 4;
  constexpr int kObjects = 300;
  constexpr int kRounds = 40;
  std::vector<std::unique_ptr<QObject>> objects;
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kObjects; ++i) {
      objects.push_back(std::make_unique<QObject>());
      objects.back()->setObjectName(QStringLiteral("census%1x%2").arg(t).arg(i));
    }
  }
  const QEvent event(QEvent::User);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kObjects; ++i) WakeCensus::count(objects[std::size_t(t * kObjects + i)].get(), &event);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  const qint64 expected = qint64(kThreads) * kObjects * kRounds;
  EXPECT_TRUE(test::waitUntil([&] { return countedFor(path, QStringLiteral("User QObject(census")) >= expected; }, 5000));
  EXPECT_EQ(countedFor(path, QStringLiteral("User QObject(census")), expected);
  qunsetenv("QORVI_WAKE_CENSUS");
}

}  // namespace
}  // namespace qorvi::launcher
