#include "storage/box.h"
#include "storage/store.h"
#include "storage/typed_box.h"

#include "support/test_support.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <stdexcept>

using namespace qorvi::storage;

namespace {

class BoxTest : public ::testing::Test {
protected:
  void SetUp() override { reopen(); }

  void reopen() {
    store.reset();
    auto s = Store::open(dir.file(QStringLiteral("data.db")));
    ASSERT_TRUE(s.ok()) << s.error().toString().toStdString();
    store = *s;
    auto b = store->box(QStringLiteral("box"));
    ASSERT_TRUE(b.ok());
    box = *b;
  }

  std::vector<Key> keys(const Box& b) {
    auto k = b.keys();
    EXPECT_TRUE(k.ok());
    return k.ok() ? *k : std::vector<Key>{};
  }

  qorvi::test::TempDir dir;
  std::shared_ptr<Store> store;
  Box box;
};

}  // namespace

TEST_F(BoxTest, PutGetRemoveAndCount) {
  ASSERT_TRUE(box.put("a", "x").ok());
  EXPECT_EQ(box.get<QString>("a")->value(), QStringLiteral("x"));
  ASSERT_TRUE(box.put(7, true).ok());
  ASSERT_TRUE(box.put("a", qint64(5)).ok());  // replaces, with another type
  EXPECT_EQ(*box.count(), 2);
  EXPECT_EQ(box.get<qint64>("a")->value(), 5);
  EXPECT_EQ(box.get<QString>("a").error().code, Error::Code::TypeMismatch);
  EXPECT_FALSE(box.get<qint64>("missing")->has_value());
  EXPECT_TRUE(*box.containsKey(7));
  EXPECT_FALSE(*box.containsKey("7"));

  ASSERT_TRUE(box.remove(7).ok());
  ASSERT_TRUE(box.remove("never there").ok());
  EXPECT_EQ(*box.count(), 1);

  // Boxes of one file do not see each other's keys.
  auto other = *store->box(QStringLiteral("other"));
  EXPECT_FALSE(other.get("a")->has_value());
  ASSERT_TRUE(other.put("a", 1).ok());
  EXPECT_EQ(box.get<qint64>("a")->value(), 5);
}

TEST_F(BoxTest, ListsKeysIntegersFirstThenTextsByBytes) {
  std::vector<Key> input = {Key("b"), Key(10), Key("a"), Key(2), Key("B"), Key("10"), Key(0), Key("é"), Key("a_"),
                            Key(qint64(-3))};
  for (const Key& k : input) {
    ASSERT_TRUE(box.put(k, k.toString()).ok());
  }
  std::vector<Key> expected = input;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(keys(box), expected);
  EXPECT_EQ(expected.front(), Key(qint64(-3)));
  EXPECT_EQ(expected.back(), Key("é"));

  // Values and entries follow the same order; a limit takes the smallest keys.
  auto values = *box.values();
  ASSERT_EQ(values.size(), expected.size());
  EXPECT_EQ(values[1].as<QString>(), QStringLiteral("0"));
  auto first = *box.entries(2);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[1].first, Key(0));
  EXPECT_EQ(box.keys(1)->front(), Key(qint64(-3)));

  reopen();
  EXPECT_EQ(keys(box), expected);
}

TEST_F(BoxTest, AddUsesIncreasingKeysThatAreNeverReused) {
  EXPECT_EQ(*box.add(QStringLiteral("r0")), Key(0));
  EXPECT_EQ(*box.add(QStringLiteral("r1")), Key(1));
  ASSERT_TRUE(box.put("text", 1).ok());  // text keys do not move the counter
  EXPECT_EQ(*box.add(QStringLiteral("r2")), Key(2));
  ASSERT_TRUE(box.put(10, QStringLiteral("explicit")).ok());
  EXPECT_EQ(*box.add(QStringLiteral("r11")), Key(11));

  // Deleting the newest, clearing, or reopening never hands out an old key again.
  ASSERT_TRUE(box.remove(11).ok());
  EXPECT_EQ(*box.add(QStringLiteral("r12")), Key(12));
  ASSERT_TRUE(box.clear().ok());
  EXPECT_EQ(*box.count(), 0);
  EXPECT_EQ(*box.add(QStringLiteral("r13")), Key(13));
  reopen();
  EXPECT_EQ(*box.add(QStringLiteral("r14")), Key(14));
  EXPECT_EQ(keys(box), (std::vector<Key>{Key(13), Key(14)}));

  // Age order is key order: the oldest records come first.
  EXPECT_EQ(box.get<QString>(keys(box).front())->value(), QStringLiteral("r13"));

  // A box deleted from disk starts again from nothing.
  ASSERT_TRUE(box.deleteFromDisk().ok());
  EXPECT_FALSE(box.isOpen());
  EXPECT_EQ(box.count().error().code, Error::Code::Closed);
  auto fresh = *store->box(QStringLiteral("box"));
  EXPECT_EQ(*fresh.count(), 0);
  EXPECT_EQ(*fresh.add(QStringLiteral("again")), Key(0));
}

TEST_F(BoxTest, TransactionCommitsAllOrNothing) {
  auto other = *store->box(QStringLiteral("other"));
  ASSERT_TRUE(store
                  ->transaction([&] {
                    for (int i = 0; i < 100; ++i) {
                      box.put(i, i);
                    }
                    other.put("done", true);
                  })
                  .ok());
  EXPECT_EQ(*box.count(), 100);
  EXPECT_TRUE(*other.containsKey("done"));

  struct Case {
    const char* name;
    std::function<Status()> body;
  };
  struct NoAdapter {};
  const std::vector<Case> failing = {
      {"error returned", [&]() -> Status {
         box.put("partial", 1);
         return Error{Error::Code::InvalidArgument, QStringLiteral("caller gave up"), {}};
       }},
      {"write without adapter", [&]() -> Status {
         box.put("partial", 1);
         box.put("bad", NoAdapter{});
         other.put("partial", 1);
         return {};
       }},
      {"nested failure", [&]() -> Status {
         box.put("partial", 1);
         (void)store->transaction([]() -> Status { return Error{Error::Code::Internal, QStringLiteral("inner"), {}}; });
         return {};
       }},
      {"closed box", [&]() -> Status {
         box.put("partial", 1);
         Box closed = *store->box(QStringLiteral("closed"));
         closed.close();
         closed.put("x", 1);
         return {};
       }},
  };
  for (const Case& c : failing) {
    EXPECT_FALSE(store->transaction(c.body).ok()) << c.name;
    EXPECT_FALSE(*box.containsKey("partial")) << c.name;
    EXPECT_FALSE(*other.containsKey("partial")) << c.name;
  }

  EXPECT_THROW((void)store->transaction([&] {
    box.put("partial", 1);
    throw std::runtime_error("boom");
  }),
               std::runtime_error);
  EXPECT_FALSE(*box.containsKey("partial"));
  // The store is usable after every failure.
  EXPECT_TRUE(box.put("after", 1).ok());
  EXPECT_EQ(*box.count(), 101);
}

TEST_F(BoxTest, PutAllAndRemoveAllTakeMany) {
  std::map<QString, qint64> m{{QStringLiteral("x"), 1}, {QStringLiteral("y"), 2}};
  ASSERT_TRUE(box.putAll(m).ok());
  ASSERT_TRUE(box.putAll(std::vector<Box::Entry>{{Key(1), Value::fromBool(true)}, {Key("z"), Value()}}).ok());
  EXPECT_EQ(*box.count(), 4);
  EXPECT_TRUE(box.get("z")->value().isNull());
  ASSERT_TRUE(box.removeAll({Key("x"), Key(1), Key("absent")}).ok());
  EXPECT_EQ(keys(box), (std::vector<Key>{Key("y"), Key("z")}));
}

TEST_F(BoxTest, ClosedBoxesAndStoresAnswerClosed) {
  Box copy = box;
  box.close();
  EXPECT_EQ(copy.get("a").error().code, Error::Code::Closed);
  EXPECT_EQ(Box().put("a", 1).error().code, Error::Code::Closed);

  auto b = *store->box(QStringLiteral("b"));
  store->close();
  EXPECT_EQ(b.put("a", 1).error().code, Error::Code::Closed);
  EXPECT_EQ(store->box(QStringLiteral("c")).error().code, Error::Code::Closed);
  EXPECT_EQ(store->box(QString()).error().code, Error::Code::InvalidArgument);
}

TEST_F(BoxTest, TypedBoxReadsOneType) {
  TypedBox<QString> texts = *openTypedBox<QString>(store, QStringLiteral("records"));
  ASSERT_TRUE(texts.add(QStringLiteral("{\"n\":1}")).ok());
  ASSERT_TRUE(texts.add(QStringLiteral("{\"n\":2}")).ok());
  auto entries = *texts.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].first, Key(0));
  EXPECT_EQ(entries[1].second, QStringLiteral("{\"n\":2}"));

  // A stray value of another type is an error, not a silent skip.
  ASSERT_TRUE(Box(texts.box()).put(5, 3.5).ok());
  EXPECT_EQ(texts.values().error().code, Error::Code::TypeMismatch);
  EXPECT_EQ(store->boxNames()->count(QStringLiteral("records")), 1);
}

TEST_F(BoxTest, BoxNamesAreDataNotSql) {
  // Names with quotes and SQL fragments are just names.
  const QString evil = QStringLiteral("x'); DROP TABLE entries; --\"");
  auto b = *store->box(evil);
  ASSERT_TRUE(b.put("k", 1).ok());
  ASSERT_TRUE(box.put("k", 2).ok());
  reopen();
  EXPECT_EQ(store->box(evil)->get<qint64>("k")->value(), 1);
  EXPECT_EQ(box.get<qint64>("k")->value(), 2);
  EXPECT_TRUE(store->boxNames()->contains(evil));
}
