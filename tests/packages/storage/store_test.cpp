#include "storage/box.h"
#include "storage/store.h"

#include "support/test_support.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <csignal>

using namespace qorvi::storage;

namespace {

constexpr int kPage = 4096;

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAt(const QString& path, qint64 offset, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.seek(offset));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// A closed file of a few pages with one box of data in it.
void makeDatabase(const QString& path) {
  auto store = Store::open(path);
  ASSERT_TRUE(store.ok());
  auto box = *(*store)->box(QStringLiteral("quotes"));
  ASSERT_TRUE((*store)
                  ->transaction([&] {
                    for (int i = 0; i < 200; ++i) {
                      box.put(i, QByteArray(300, 'q'));
                    }
                  })
                  .ok());
  (*store)->close();
  ASSERT_GT(QFile(path).size(), 10 * kPage);
}

enum class Damage { Header, Pages };

void damage(const QString& path, Damage how) {
  if (how == Damage::Header) {
    writeAt(path, 0, QByteArray("this is no database, it is garbage").leftJustified(100, '#'));
  } else {
    // B-tree pages in the middle of the file overwritten with junk.
    QByteArray junk(kPage * 4, '\0');
    for (int i = 0; i < junk.size(); ++i) {
      junk[i] = char((i * 131 + 7) % 251);
    }
    writeAt(path, 2 * kPage, junk);
  }
}

class ChildProcess {
public:
  explicit ChildProcess(const QStringList& args) {
    proc.setProgram(qorvi::test::builtFile(QStringLiteral(QORVI_STORAGE_CHILD)));
    proc.setArguments(args);
    proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc.start();
  }
  ~ChildProcess() {
    if (proc.state() != QProcess::NotRunning) {
      proc.kill();
      proc.waitForFinished(5000);
    }
  }
  // Lines the child printed so far.
  QStringList lines() {
    buffer += QString::fromUtf8(proc.readAllStandardOutput());
    QStringList l = buffer.split(u'\n');
    l.removeLast();
    return l;
  }
  void killHard() {
    ::kill(pid_t(proc.processId()), SIGKILL);
    ASSERT_TRUE(proc.waitForFinished(10000));
    EXPECT_EQ(proc.exitStatus(), QProcess::CrashExit);
  }
  QProcess proc;
  QString buffer;
};

}  // namespace

class StoreCorruption : public ::testing::TestWithParam<Damage> {};

TEST_P(StoreCorruption, CacheFileIsMadeAgain) {
  qorvi::test::TempDir dir;
  const QString path = dir.file(QStringLiteral("cache.db"));
  makeDatabase(path);
  damage(path, GetParam());

  Store::Options cache;
  cache.cache = true;
  auto store = Store::open(path, cache);
  ASSERT_TRUE(store.ok()) << store.error().toString().toStdString();
  EXPECT_EQ((*store)->recoveries(), 1);
  auto box = *(*store)->box(QStringLiteral("quotes"));
  EXPECT_EQ(*box.count(), 0);
  ASSERT_TRUE(box.put("fresh", 1).ok());
  (*store)->close();

  // The new file is sound: it opens without another recovery.
  auto again = Store::open(path, cache);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ((*again)->recoveries(), 0);
  EXPECT_TRUE(*(*(*again)->box(QStringLiteral("quotes"))).containsKey("fresh"));
}

TEST_P(StoreCorruption, UserFileIsReportedAndLeftAlone) {
  qorvi::test::TempDir dir;
  const QString path = dir.file(QStringLiteral("user.db"));
  makeDatabase(path);
  damage(path, GetParam());
  const QByteArray before = readFile(path);

  auto store = Store::open(path);
  ASSERT_FALSE(store.ok());
  EXPECT_EQ(store.error().code, Error::Code::Corrupt);
  EXPECT_EQ(store.error().path, path);
  EXPECT_EQ(readFile(path), before);
  // Asking again does not change the answer or the file.
  EXPECT_FALSE(Store::open(path).ok());
  EXPECT_EQ(readFile(path), before);
}

INSTANTIATE_TEST_SUITE_P(Damage, StoreCorruption, ::testing::Values(Damage::Header, Damage::Pages),
                         [](const auto& info) { return info.param == Damage::Header ? "Header" : "Pages"; });

TEST(Store, CacheDamagedWhileOpenIsMadeAgainOnNextUse) {
  qorvi::test::TempDir dir;
  const QString path = dir.file(QStringLiteral("cache.db"));
  makeDatabase(path);
  Store::Options cache;
  cache.cache = true;
  cache.verifyOnOpen = false;  // nothing read ahead: the damage is met on first use
  auto store = *Store::open(path, cache);
  auto box = *store->box(QStringLiteral("quotes"));
  damage(path, Damage::Pages);

  auto entries = box.entries();
  ASSERT_FALSE(entries.ok());
  EXPECT_EQ(entries.error().code, Error::Code::Corrupt);
  // The next operation finds a fresh, empty file; the box handle still works.
  EXPECT_EQ(*box.count(), 0);
  EXPECT_EQ(store->recoveries(), 1);
  ASSERT_TRUE(box.put("fresh", 1).ok());
  EXPECT_TRUE(*box.containsKey("fresh"));
}

TEST(Store, UserFileDamagedWhileOpenKeepsFailing) {
  qorvi::test::TempDir dir;
  const QString path = dir.file(QStringLiteral("user.db"));
  makeDatabase(path);
  Store::Options user;
  user.verifyOnOpen = false;
  auto store = *Store::open(path, user);
  auto box = *store->box(QStringLiteral("quotes"));
  damage(path, Damage::Pages);
  const QByteArray before = readFile(path);

  EXPECT_EQ(box.entries().error().code, Error::Code::Corrupt);
  EXPECT_EQ(box.entries().error().code, Error::Code::Corrupt);
  EXPECT_EQ(store->recoveries(), 0);
  store->close();
  EXPECT_EQ(readFile(path), before);
}

TEST(Store, UnopenablePathIsAnIoError) {
  qorvi::test::TempDir dir;
  const QString blocker = dir.file(QStringLiteral("file"));
  QFile f(blocker);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  Store::Options cache;
  cache.cache = true;
  // A path under a regular file can never be created, cache or not, and nothing is deleted.
  auto store = Store::open(blocker + QStringLiteral("/sub/x.db"), cache);
  ASSERT_FALSE(store.ok());
  EXPECT_EQ(store.error().code, Error::Code::Io);
  EXPECT_TRUE(QFile::exists(blocker));
}

TEST(Store, KilledInsideATransactionLeavesNothing) {
  qorvi::test::TempDir dir;
  const QString path = dir.file(QStringLiteral("data.db"));
  {
    auto store = *Store::open(path);
    ASSERT_TRUE((*store->box(QStringLiteral("batches"))).put("before", 1).ok());
  }
  ChildProcess child({QStringLiteral("hold"), path});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return child.lines().contains(QStringLiteral("mid")); }, 30000));
  child.killHard();

  auto store = Store::open(path);
  ASSERT_TRUE(store.ok()) << store.error().toString().toStdString();
  auto box = *(*store)->box(QStringLiteral("batches"));
  EXPECT_EQ(*box.keys(), std::vector<Key>{Key("before")});
  // The killed writer's lock is gone: writing works at once.
  EXPECT_TRUE(box.put("after", 1).ok());
}

TEST(Store, KilledWhileCommittingKeepsEveryBatchWholeOrAbsent) {
  qorvi::test::TempDir dir;
  const QString path = dir.file(QStringLiteral("data.db"));
  ChildProcess child({QStringLiteral("churn"), path});
  int committed = -1;
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] {
        const QStringList l = child.lines();
        if (!l.isEmpty()) {
          committed = l.last().section(u' ', 1).toInt();
        }
        return committed >= 5;
      },
      30000));
  child.killHard();
  committed = child.lines().last().section(u' ', 1).toInt();

  auto store = Store::open(path);
  ASSERT_TRUE(store.ok()) << store.error().toString().toStdString();
  auto entries = *(*(*store)->box(QStringLiteral("batches"))).entries();
  std::map<QString, int> perBatch;
  for (const auto& [k, v] : entries) {
    ++perBatch[k.toString().section(u'_', 0, 0)];
    EXPECT_EQ(v.bytes().size(), 6000) << k.toString().toStdString();  // no value cut short
  }
  for (const auto& [batch, n] : perBatch) {
    EXPECT_EQ(n, 40) << "batch " << batch.toStdString() << " is half-written";
  }
  // Every batch reported as committed is there; at most one more got through.
  EXPECT_GE(int(perBatch.size()), committed + 1);
  EXPECT_LE(int(perBatch.size()), committed + 2);
}

TEST(Store, TwoConnectionsSeeEachOthersCommits) {
  qorvi::test::TempDir dir;
  const QString path = dir.file(QStringLiteral("data.db"));
  auto a = *Store::open(path);
  auto b = *Store::open(path);
  const qint64 v0 = *b->dataVersion();
  ASSERT_TRUE((*a->box(QStringLiteral("x"))).put("k", 1).ok());
  EXPECT_NE(*b->dataVersion(), v0);
  EXPECT_EQ((*b->box(QStringLiteral("x"))).get<qint64>("k")->value(), 1);
  // A connection's own writes do not move its counter.
  const qint64 va = *a->dataVersion();
  ASSERT_TRUE((*a->box(QStringLiteral("x"))).put("k", 2).ok());
  EXPECT_EQ(*a->dataVersion(), va);
}
