#include "app/module/utils/base/file_util.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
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

}  // namespace
}  // namespace qorvi::module
