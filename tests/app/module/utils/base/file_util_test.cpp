#include "app/module/utils/base/file_util.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

QByteArray contentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

TEST(FileUtil, WriteReplacesTheWholeContent) {
  test::TempDir dir;
  const QString path = dir.file("layout.bin");
  ASSERT_TRUE(FileUtil::writeDataToFile(QByteArray("a much longer first content"), path).ok());
  ASSERT_TRUE(FileUtil::writeDataToFile(QByteArray("short"), path).ok());
  EXPECT_EQ(contentOf(path), "short");
  ASSERT_TRUE(FileUtil::writeDataToFile(QByteArray(), path).ok());
  EXPECT_EQ(contentOf(path), "");
  // Nothing is left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"layout.bin"});
}

TEST(FileUtil, WriteFailuresGoToTheCallerAndKeepTheOldContent) {
  test::TempDir dir;
  const auto missingFolder = FileUtil::writeDataToFile("x", dir.file("no/such/folder/file"));
  ASSERT_FALSE(missingFolder.ok());
  EXPECT_EQ(missingFolder.error().path, dir.file("no/such/folder/file"));
  EXPECT_FALSE(missingFolder.error().message.isEmpty());

  const QString path = dir.file("kept");
  ASSERT_TRUE(FileUtil::writeDataToFile("old", path).ok());
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const auto refused = FileUtil::writeDataToFile("new", path);
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  if (::geteuid() != 0) {  // root writes anywhere
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(contentOf(path), "old");
  }
}

TEST(FileUtil, ReadAndBase64) {
  test::TempDir dir;
  EXPECT_EQ(FileUtil::readDataFromFile(dir.file("missing")).value(), QByteArray());
  EXPECT_EQ(FileUtil::base64File(dir.file("missing")).value(), QString());

  const QString path = dir.file("data");
  const QByteArray bytes("\x00\xff\x10qorvi", 8);
  ASSERT_TRUE(FileUtil::writeDataToFile(bytes, path).ok());
  EXPECT_EQ(FileUtil::readDataFromFile(path).value(), bytes);
  EXPECT_EQ(FileUtil::base64File(path).value(), "AP8QcW9ydmk=");

  EXPECT_FALSE(FileUtil::readDataFromFile(dir.path()).ok());  // a folder is no file
  EXPECT_FALSE(FileUtil::base64File(dir.path()).ok());
}

// Files the user picks may be anything: a device behind a symlink, a FIFO
// nobody writes, a file far larger than any import. Each is refused at once,
// without reading it whole or waiting on it.
TEST(FileUtil, OnlyRegularFilesWithinTheLimitAreRead) {
  test::TempDir dir;
  const QString zero = dir.file("zero.ctl");
  ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
  const QString fifo = dir.file("fifo.ctl");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString sparse = dir.file("sparse.ctl");
  {
    QFile f(sparse);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(FileUtil::kDefaultMaxReadBytes + 1));
  }
  const QString small = dir.file("small.ctl");
  ASSERT_TRUE(FileUtil::writeDataToFile(QByteArray(100, 'x'), small).ok());

  struct Row {
    const char* name;
    QString path;
    qint64 limit;
    bool tooLarge;
  };
  const Row rows[] = {
      {"a symlink to /dev/zero", zero, FileUtil::kDefaultMaxReadBytes, false},
      {"a FIFO without a writer", fifo, FileUtil::kDefaultMaxReadBytes, false},
      {"a sparse file one byte over the default limit", sparse, FileUtil::kDefaultMaxReadBytes, true},
      {"a file one byte over the caller's limit", small, 99, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Run apart, so that a read that blocks fails the test instead of hanging it.
    auto reading = std::async(std::launch::async, [&row] { return FileUtil::readDataFromFile(row.path, row.limit); });
    if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "the read blocks";
      QFile unblock(fifo);
      (void)unblock.open(QIODevice::WriteOnly);  // lets a blocked FIFO open go on
      continue;
    }
    const auto read = reading.get();
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().tooLarge, row.tooLarge);
    EXPECT_EQ(read.error().path, row.path);
  }
  EXPECT_EQ(FileUtil::readDataFromFile(small, 100).value(), QByteArray(100, 'x')) << "exactly the limit is read";
}

}  // namespace
}  // namespace qorvi::module
