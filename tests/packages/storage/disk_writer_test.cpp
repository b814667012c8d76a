// The writer's coalesced jobs: a run of small writes shares a commit but keeps
// its order against every other job, and a group whose commit fails is made
// again job by job, so one bad write costs only itself.
#include "storage/disk_writer.h"

#include "support/test_support.h"

#include <QCoreApplication>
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

}  // namespace
