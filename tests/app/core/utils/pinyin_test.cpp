#include "app/core/utils/pinyin.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace qorvi::core {
namespace {

TEST(Pinyin, InitialsOfHanOthersKept) {
  const struct {
    const char16_t* text;
    const char16_t* key;
  } cases[] = {
      {u"腾讯控股", u"txkg"},
      {u"匯豐控股", u"hfkg"},  // traditional characters
      {u"招商银行", u"zsyh"},  // house table: 行 in 银行 is "h"
      {u"中国银行H", u"zgyhh"},
      {u"重庆啤酒", u"cqpj"},
      {u"长城汽车", u"ccqc"},
      {u"長和", u"ch"},
      {u"厦门象屿", u"xmxy"},
      {u"西藏药业", u"xzyy"},
      {u"AAPL", u"aapl"},
      {u"比亚迪股份-H", u"bydgf-h"},
      {u"平安好医生 2", u"pahys 2"},
      {u"--", u"--"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pinyinSortKey(QString::fromUtf16(c.text)), QString::fromUtf16(c.key)) << QString::fromUtf16(c.text).toStdString();
  }
  EXPECT_EQ(shortPinyin(QStringLiteral("招商银行H")), QStringLiteral("zsyhH"));
  // A character outside the basic plane stays whole when it has no reading.
  const QString rare = QString::fromUcs4(U"\U0001F600");
  EXPECT_EQ(shortPinyin(rare), rare);
}

TEST(Pinyin, SameKeysFromManyThreads) {
  const QString name = QStringLiteral("中国平安保险集团");
  std::vector<QString> keys(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) keys[t] = pinyinSortKey(name);
    });
  }
  for (auto& t : threads) t.join();
  for (const QString& k : keys) EXPECT_EQ(k, QStringLiteral("zgpabxjt"));
}

}  // namespace
}  // namespace qorvi::core
