#include "storage/key.h"

#include <gtest/gtest.h>

using qorvi::storage::Key;

TEST(Key, OrdersIntegersBeforeTextsAndTextsByBytes) {
  // Each key sorts strictly before the next one.
  const std::vector<Key> ordered = {
      Key(qint64(-5)), Key(0), Key(2), Key(10), Key(qint64(1) << 40),
      Key(""), Key("10"), Key("2"), Key("B"), Key("a"), Key("a_b"), Key("ab"), Key("é"), Key("中")};
  for (size_t i = 0; i + 1 < ordered.size(); ++i) {
    EXPECT_LT(ordered[i], ordered[i + 1]) << ordered[i].toString().toStdString() << " vs "
                                          << ordered[i + 1].toString().toStdString();
  }
}

TEST(Key, IntegerAndTextOfSameDigitsAreDifferentKeys) {
  EXPECT_NE(Key(1), Key("1"));
  EXPECT_EQ(Key(1).toString(), Key("1").toString());
  EXPECT_TRUE(Key(1).isInt());
  EXPECT_TRUE(Key("1").isString());
  EXPECT_EQ(Key("x").toInt(), 0);
}
