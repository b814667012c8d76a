// The part writer's thread: what it is handed reaches the file in order, the
// reader is told to pause while the disk lags and to go on once it caught up,
// and a finish puts the part in place only after every write.
#include "app/module/main/upgrade/package_part_writer.h"

#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qorvi::upgrade;

namespace {

QByteArray filled(PackagePartWriter& writer, char byte, qint64 length) {
  QByteArray buffer = writer.takeBuffer();
  std::fill_n(buffer.data(), length, byte);
  return buffer;
}

// A FIFO as the part: the writer's thread blocks on it until the test reads,
// which makes a disk that lags on demand.
TEST(PackagePartWriterTest, BacksUpWhileTheDiskLagsAndSaysWhenItCaughtUp) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("slow.part"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QObject owner;
  int drained = 0;
  QStringList failures;
  PackagePartWriter writer(&owner, [&](const QString& e) { failures.append(e); }, [&] { ++drained; });

  writer.open(fifo, false);
  const qint64 chunk = 100 * 1024;
  QByteArray expected;
  int chunks = 0;
  while (!writer.backedUp()) {
    const char byte = static_cast<char>('a' + chunks++ % 26);
    writer.write(filled(writer, byte, chunk), chunk);
    expected.append(QByteArray(chunk, byte));
    ASSERT_LT(chunks, 1000) << "never backed up";
  }
  EXPECT_GE(writer.pendingBytes(), PackagePartWriter::kHighWaterBytes);
  EXPECT_EQ(drained, 0);

  const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  QByteArray got;
  QByteArray piece(64 * 1024, Qt::Uninitialized);
  bool finished = false;
  writer.finish({}, [&](const QString& error) {
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    finished = true;
  });
  for (ssize_t n; (n = ::read(fd, piece.data(), piece.size())) > 0;) got.append(piece.constData(), n);
  ::close(fd);
  EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, 5000));
  EXPECT_EQ(drained, 1) << "one call once the queue went down";
  EXPECT_TRUE(got == expected) << "in order, byte for byte";
  EXPECT_TRUE(failures.isEmpty());
}

TEST(PackagePartWriterTest, FinishReplacesAnOlderPackageOnlyAfterEveryWrite) {
  QTemporaryDir dir;
  const QString part = dir.filePath(QStringLiteral("p.deb.part"));
  const QString final = dir.filePath(QStringLiteral("p.deb"));
  QFile old(final);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("an older package");
  old.close();
  QObject owner;
  PackagePartWriter writer(&owner, [](const QString&) {}, [] {});

  writer.open(part, false);
  writer.write(filled(writer, 'x', 1000), 1000);
  writer.write(filled(writer, 'y', 10), 10);
  QString outcome = QStringLiteral("none");
  writer.finish(final, [&](const QString& error) { outcome = error; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return outcome != QStringLiteral("none"); }, 5000));
  EXPECT_TRUE(outcome.isEmpty());
  EXPECT_FALSE(QFile::exists(part));
  QFile placed(final);
  ASSERT_TRUE(placed.open(QIODevice::ReadOnly));
  EXPECT_EQ(placed.readAll(), QByteArray(1000, 'x') + QByteArray(10, 'y'));
}

}  // namespace
