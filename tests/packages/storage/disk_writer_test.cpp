// The writer's coalesced jobs: a run of small writes shares a commit but keeps
// its order against every other job, and a group whose commit fails is made
// again job by job, so one bad write costs only itself.
#include "storage/disk_writer.h"

#include "support/test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <sqlite3.h>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

using namespace qorvi::storage;

namespace {

struct NotStorable {};

class DiskWriterTest : public ::testing::Test {
protected:
  // Runs the window's loop until every job given so far has answered.
  void drain(DiskWriter& writer) {
    bool idle = false;
    writer.run(QStringLiteral("box"), [&](Result<Box>&) -> std::function<void()> { return [&] { idle = true; }; });
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return idle; }, 10000));
  }
  static DiskWriter::Work add(QString text) {
    return [text = std::move(text)](Result<Box>& box) -> std::function<void()> {
      if (!box.ok() || !box->add(Value::fromString(text)).ok()) {
        return [] { ADD_FAILURE() << "a good write failed"; };
      }
      return {};
    };
  }
  std::vector<QString> stored() {
    auto store = Store::open(dir.file(QStringLiteral("w.db")));
    EXPECT_TRUE(store.ok()) << store.error().toString().toStdString();
    std::vector<QString> out;
    if (!store.ok()) return out;
    auto box = (*store)->box(QStringLiteral("box"));
    EXPECT_TRUE(box.ok()) << box.error().toString().toStdString();
    if (!box.ok()) return out;
    const Result<std::vector<Value>> values = box->values();
    for (const Value& v : *values) out.push_back(*v.to<QString>());
    return out;
  }
  qorvi::test::TempDir dir;
};

TEST_F(DiskWriterTest, CoalescedWritesKeepTheirOrderAroundOtherJobs) {
  std::vector<qint64> seenCounts;
  {
    DiskWriter writer(dir.file(QStringLiteral("w.db")));
    for (int i = 0; i < 5000; ++i) {
      writer.runCoalesced(QStringLiteral("box"), add(QString::number(i)));
      if (i == 999 || i == 2999) {
        // A reader between two runs of stores sees exactly the stores before it.
        writer.run(QStringLiteral("box"), [&](Result<Box>& box) -> std::function<void()> {
          const qint64 n = box->count().valueOr(qint64(-1));
          return [&seenCounts, n] { seenCounts.push_back(n); };
        });
      }
    }
    // A delete queued behind the stores removes what they stored.
    writer.runCoalesced(QStringLiteral("box"), [](Result<Box>& box) -> std::function<void()> {
      (void)box->removeAll(*box->keys(4000));
      return {};
    });
    drain(writer);
  }
  EXPECT_EQ(seenCounts, (std::vector<qint64>{1000, 3000}));
  const std::vector<QString> left = stored();
  ASSERT_EQ(left.size(), 1000u);
  EXPECT_EQ(left.front(), u"4000"_qs);
  EXPECT_EQ(left.back(), u"4999"_qs);
}

TEST_F(DiskWriterTest, AFailedWriteInAGroupCostsOnlyItself) {
  int failures = 0;
  {
    DiskWriter writer(dir.file(QStringLiteral("w.db")));
    // Held until all three are queued, so they run as one group.
    std::atomic<bool> release = false;
    writer.post([&] {
      while (!release) std::this_thread::yield();
    });
    writer.runCoalesced(QStringLiteral("box"), add(u"a"_qs));
    writer.runCoalesced(QStringLiteral("box"), [&](Result<Box>& box) -> std::function<void()> {
      if (box->put(Key(u"bad"_qs), NotStorable{}).ok()) return {};
      return [&failures] { ++failures; };
    });
    writer.runCoalesced(QStringLiteral("box"), add(u"b"_qs));
    release = true;
    drain(writer);
  }
  EXPECT_EQ(failures, 1) << "reported once, by the write that failed";
  EXPECT_EQ(stored(), (std::vector<QString>{u"a"_qs, u"b"_qs}));
}

TEST_F(DiskWriterTest, AWriteThatFailsOnALockedFileLeavesTheBoxWritable) {
  const QString path = dir.file(QStringLiteral("w.db"));
  DiskWriter writer(path, 200);
  std::vector<Status> answers;
  const auto write = [&](const char* key, const char* text) {
    writer.write(QStringLiteral("box"), {{Key(QString::fromLatin1(key)), Value::fromString(QString::fromLatin1(text))}},
                 [&answers](Status s) { answers.push_back(s); });
  };
  write("first", "1");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return answers.size() == 1; }));
  ASSERT_TRUE(answers[0].ok());

  // Another connection holds the write lock past the writer's busy time-out.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  write("second", "2");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return answers.size() == 2; }));
  EXPECT_FALSE(answers[1].ok());
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  // Released: the next writes reach the file.
  write("second", "2b");
  write("third", "3");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return answers.size() == 4; }));
  EXPECT_TRUE(answers[2].ok()) << answers[2].error().toString().toStdString();
  EXPECT_TRUE(answers[3].ok());
  auto store = Store::open(path);
  ASSERT_TRUE(store.ok());
  auto box = (*store)->box(QStringLiteral("box"));
  ASSERT_TRUE(box.ok());
  EXPECT_EQ(box->get<QString>(Key(u"second"_qs)).value(), std::optional<QString>(u"2b"_qs));
  EXPECT_EQ(box->get<QString>(Key(u"third"_qs)).value(), std::optional<QString>(u"3"_qs));
}

}  // namespace
