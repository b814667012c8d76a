#include "app/core/cacher/lru_cache.h"
#include "app/core/cacher/simple_cache.h"

#include "clock/fake_clock.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <random>

namespace qorvi::cacher {
namespace {

using Lru = LruCache<QString, int>;

QStringList keysOf(const Lru& cache) {
  QStringList keys;
  for (const auto& e : cache.storage().values()) {
    keys << e.key;
  }
  return keys;
}

TEST(LruCache, ANewKeyAtAFullCacheEvictsTheLeastRecentlyUsed) {
  QStringList evicted;
  Lru cache(2, [&](const QString& k, const int& v) { evicted << k + QString::number(v); });
  cache.set("a", 1);
  cache.set("b", 2);
  EXPECT_EQ(cache.get("a"), 1);  // a used last
  cache.set("c", 3);
  EXPECT_EQ(evicted, QStringList{"b2"});
  EXPECT_EQ(keysOf(cache), (QStringList{"a", "c"}));
  EXPECT_EQ(cache.get("b"), std::nullopt);
}

TEST(LruCache, ReadingTheOldestKeyOfAFullCacheHitsAndEvictsNothing) {
  QStringList evicted;
  Lru cache(2, [&](const QString& k, const int&) { evicted << k; });
  cache.set("a", 1);
  cache.set("b", 2);
  EXPECT_EQ(cache.get("a"), 1);
  EXPECT_EQ(cache.get("a"), 1);
  EXPECT_TRUE(evicted.isEmpty());
  EXPECT_EQ(cache.length(), 2);
  // b is now the oldest.
  cache.set("c", 3);
  EXPECT_EQ(evicted, QStringList{"b"});
}

TEST(LruCache, ReplacingAKeyEvictsNothingAndMakesItTheNewest) {
  QStringList evicted;
  Lru cache(2, [&](const QString& k, const int&) { evicted << k; });
  cache.set("a", 1);
  cache.set("b", 2);
  cache.set("a", 10);
  EXPECT_TRUE(evicted.isEmpty());
  EXPECT_EQ(keysOf(cache), (QStringList{"b", "a"}));
  EXPECT_EQ(cache.get("a"), 10);
}

TEST(LruCache, ACapacityBelowOneHoldsOneEntry) {
  Lru cache(0);
  cache.set("a", 1);
  cache.set("b", 2);
  EXPECT_EQ(cache.capacity(), 1);
  EXPECT_EQ(keysOf(cache), QStringList{"b"});
}

TEST(LruCache, EntriesKeepWhenTheyWereMadeAndLastRead) {
  clock::FakeClock clock;
  Lru cache(4, {}, clock);
  cache.set("a", 1);
  const qint64 made = clock.msSinceEpoch();
  clock.advance(std::chrono::seconds(5));
  (void)cache.get("a");
  const auto entries = cache.storage().values();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].createdMs, made);
  EXPECT_EQ(entries[0].lastUseMs, made + 5000);
  EXPECT_EQ(entries[0].lastUse(), QDateTime::fromMSecsSinceEpoch(made + 5000));
}

TEST(SimpleCache, EvictsTheOldestWrittenWhateverWasRead) {
  QStringList evicted;
  SimpleCache<QString, int> cache(2, [&](const QString& k, const int&) { evicted << k; });
  cache.set("a", 1);
  cache.set("b", 2);
  EXPECT_EQ(cache.get("a"), 1);
  cache.set("c", 3);
  EXPECT_EQ(evicted, QStringList{"a"});
  EXPECT_EQ(cache.length(), 2);
}

// A long random mix of writes, reads and removals against a plain list kept
// in use order: every eviction takes exactly the least recently used key,
// and the entries list oldest first, whatever reads and removals did to the
// oldest ones found earlier.
TEST(LruCache, EvictsExactlyInUseOrderOverARandomMixOfOperations) {
  for (const int capacity : {1, 3, 8, 40}) {
    SCOPED_TRACE(capacity);
    QStringList evicted;
    Lru cache(capacity, [&](const QString& k, const int&) { evicted << k; });
    std::list<QString> model;  // oldest first
    QStringList expectedEvicted;
    std::mt19937 rng(static_cast<unsigned>(capacity));
    for (int step = 0; step < 4000; ++step) {
      const QString key = QString::number(rng() % static_cast<unsigned>(capacity * 3 + 2));
      const auto at = std::find(model.begin(), model.end(), key);
      switch (rng() % 6) {
        case 0:
        case 1:
        case 2:
          if (at == model.end() && static_cast<int>(model.size()) >= capacity) {
            expectedEvicted << model.front();
            model.pop_front();
          }
          if (at != model.end()) model.erase(at);
          model.push_back(key);
          cache.set(key, step);
          break;
        case 3:
        case 4:
          EXPECT_EQ(cache.get(key).has_value(), at != model.end());
          if (at != model.end()) model.splice(model.end(), model, at);
          break;
        default:
          EXPECT_EQ(cache.remove(key), at != model.end());
          if (at != model.end()) model.erase(at);
          break;
      }
    }
    EXPECT_EQ(evicted, expectedEvicted);
    EXPECT_EQ(keysOf(cache), QStringList(model.begin(), model.end()));
    if (!model.empty()) EXPECT_EQ(cache.storage().oldest()->key, model.front());
  }
}

// Where a found entry lives stays usable until an entry leaves.
TEST(LruCache, APlaceStaysValidUntilAnEntryLeaves) {
  clock::FakeClock clock;
  Lru cache(2, {}, clock);
  cache.set("a", 1);
  Lru::Place place;
  ASSERT_NE(cache.find("a", &place), nullptr);
  const quint64 first = cache.generation();
  cache.set("b", 2);  // a new key with room: nothing leaves
  cache.set("a", 3);  // replaced in place
  (void)cache.get("b");
  EXPECT_EQ(cache.generation(), first);
  clock.advance(std::chrono::seconds(2));
  EXPECT_EQ(*cache.findAt(place), 3);
  EXPECT_EQ(cache.storage().values().back().key, "a");  // the read made it the newest
  EXPECT_EQ(cache.storage().values().back().lastUseMs, clock.msSinceEpoch());

  const auto changes = [&](auto&& step) {
    const quint64 before = cache.generation();
    step();
    return cache.generation() != before;
  };
  EXPECT_TRUE(changes([&] { cache.set("c", 4); }));  // evicts b
  EXPECT_TRUE(changes([&] { cache.remove("c"); }));
  EXPECT_FALSE(changes([&] { cache.remove("nothing"); }));
  EXPECT_TRUE(changes([&] { cache.clear(); }));
  // Another cache never shows a generation this one had.
  Lru other(2);
  EXPECT_NE(other.generation(), cache.generation());
  EXPECT_NE(other.generation(), first);
}

// Reads through remembered places (while their generation stands) behave
// exactly like look-ups: same values, same use order, same evictions.
TEST(LruCache, ReadsThroughRememberedPlacesMatchLookUps) {
  clock::FakeClock clock;
  QStringList evicted;
  Lru cache(8, [&](const QString& k, const int&) { evicted << k; }, clock);
  std::list<QString> model;  // oldest first
  std::map<QString, int> values;
  std::map<QString, std::pair<Lru::Place, quint64>> remembered;
  QStringList expectedEvicted;
  std::mt19937 rng(7);
  int viaPlace = 0;
  for (int step = 0; step < 4000; ++step) {
    clock.advance(std::chrono::milliseconds(1));
    const QString key = QString::number(rng() % 20);
    const auto at = std::find(model.begin(), model.end(), key);
    switch (rng() % 8) {
      case 0:
        if (at == model.end() && static_cast<int>(model.size()) >= 8) {
          expectedEvicted << model.front();
          values.erase(model.front());
          model.pop_front();
        }
        if (at != model.end()) model.erase(at);
        model.push_back(key);
        values[key] = step;
        cache.set(key, step);
        break;
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
      case 6: {
        const auto known = remembered.find(key);
        const int* v = nullptr;
        if (known != remembered.end() && known->second.second == cache.generation()) {
          v = cache.findAt(known->second.first);
          ++viaPlace;
        } else {
          Lru::Place place;
          v = cache.find(key, &place);
          if (v) remembered[key] = {place, cache.generation()};
        }
        ASSERT_EQ(v != nullptr, at != model.end()) << key.toStdString();
        if (v) {
          EXPECT_EQ(*v, values[key]);
          model.splice(model.end(), model, at);
        }
        break;
      }
      default:
        EXPECT_EQ(cache.remove(key), at != model.end());
        if (at != model.end()) {
          values.erase(key);
          model.erase(at);
        }
        break;
    }
  }
  EXPECT_GT(viaPlace, 300);  // the remembered path was taken often
  EXPECT_EQ(evicted, expectedEvicted);
  EXPECT_EQ(keysOf(cache), QStringList(model.begin(), model.end()));
}

}  // namespace
}  // namespace qorvi::cacher
