#include "response_cache/response_store.h"

#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::response_cache;

namespace {

CacheResponse entry(int n) {
  CacheResponse e;
  e.response.statusCode = 200;
  e.response.data = std::make_shared<const Json>(Json{{"n", n}});
  e.expireSeconds = 60;
  return e;
}

QString key(int n) { return QStringLiteral("k%1").arg(n); }

TEST(ResponseStore, TheHundredAndFirstKeyEvictsTheLeastRecentlyUsed) {
  ResponseStore store;
  ASSERT_EQ(store.capacity(), 100u);
  for (int i = 0; i < 100; ++i) {
    store.put(key(i), entry(i));
  }
  ASSERT_NE(store.get(key(0)), nullptr);  // k0 is now the most recently used
  store.put(key(2), entry(22));           // a rewrite counts as a use too
  store.put(key(100), entry(100));
  EXPECT_EQ(store.size(), 100u);
  EXPECT_TRUE(store.contains(key(0)));
  EXPECT_FALSE(store.contains(key(1))) << "the least recently used goes, not the first stored";
  store.put(key(101), entry(101));
  EXPECT_TRUE(store.contains(key(2)));
  EXPECT_FALSE(store.contains(key(3)));
  EXPECT_EQ((*store.get(key(2))->response.data)["n"], 22);
}

TEST(ResponseStore, ClearDropsEverything) {
  ResponseStore store(3);
  store.put(key(1), entry(1));
  store.clear();
  EXPECT_EQ(store.size(), 0u);
  EXPECT_EQ(store.get(key(1)), nullptr);
  for (int i = 0; i < 5; ++i) {
    store.put(key(i), entry(i));
  }
  EXPECT_EQ(store.size(), 3u);
}

}  // namespace
