#include "app/quote/utils/string_extend.h"

#include <gtest/gtest.h>

namespace qorvi::quote {
namespace {

TEST(StringExtend, MarketAndCodeOfSymbols) {
  const std::tuple<const char*, MarketType, const char*> cases[] = {
      {"00700.HK", MarketType::hk, "00700"}, {"00700.hK", MarketType::hk, "00700"},
      {"0700.HKG", MarketType::unknown, "0700"}, {"00700", MarketType::unknown, "00700"},
      {"hk", MarketType::hk, "hk"},           {".HK", MarketType::hk, ".HK"},
      {"BRK.B.US", MarketType::us, "BRK.B"},  {"", MarketType::unknown, ""},
      {"600000.", MarketType::unknown, "600000"},
  };
  for (const auto& [symbol, market, code] : cases) {
    EXPECT_EQ(StringExtend::market(QString::fromUtf8(symbol)), market) << symbol;
    EXPECT_EQ(StringExtend::assetCode(QString::fromUtf8(symbol)), QString::fromUtf8(code)) << symbol;
  }
}

}  // namespace
}  // namespace qorvi::quote
