#include "secure_store/memory_store.h"

#include <gtest/gtest.h>

using namespace qorvi::secure;

TEST(MemoryStore, StoresReadsAndRemoves) {
  MemoryStore store;
  EXPECT_FALSE(QCoro::waitFor(store.read(QStringLiteral("k")))->has_value());
  ASSERT_TRUE(QCoro::waitFor(store.write(QStringLiteral("k"), QStringLiteral("s1"))).ok());
  EXPECT_EQ(QCoro::waitFor(store.read(QStringLiteral("k")))->value(), QStringLiteral("s1"));
  ASSERT_TRUE(QCoro::waitFor(store.remove(QStringLiteral("k"))).ok());
  ASSERT_TRUE(QCoro::waitFor(store.remove(QStringLiteral("k"))).ok());
  EXPECT_FALSE(QCoro::waitFor(store.read(QStringLiteral("k")))->has_value());
  EXPECT_EQ(QCoro::waitFor(store.write(QString(), QStringLiteral("s"))).error().code, Error::Code::InvalidArgument);
}

TEST(MemoryStore, InjectedFailureReachesEveryOperation) {
  MemoryStore store;
  ASSERT_TRUE(QCoro::waitFor(store.write(QStringLiteral("k"), QStringLiteral("s"))).ok());
  store.setFailure(Error{Error::Code::NoService, QStringLiteral("no keyring")});
  EXPECT_EQ(QCoro::waitFor(store.read(QStringLiteral("k"))).error().code, Error::Code::NoService);
  EXPECT_FALSE(QCoro::waitFor(store.write(QStringLiteral("k"), QStringLiteral("t"))).ok());
  EXPECT_FALSE(QCoro::waitFor(store.remove(QStringLiteral("k"))).ok());
  store.setFailure(std::nullopt);
  EXPECT_EQ(QCoro::waitFor(store.read(QStringLiteral("k")))->value(), QStringLiteral("s"));
}
