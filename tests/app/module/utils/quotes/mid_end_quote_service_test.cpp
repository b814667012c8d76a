// The asset reference request against the simulated broker: the margin ratio
// reaches the cached quote; a ratio of the wrong type fails as a parser error
// and leaves the cache alone.
#include "../broker_sim_fixture.h"
#include "app/module/utils/quotes/services/mid_end_quote_service.h"
#include "app/quote/cache/cache_manager.h"

#include "async/blocking_wait.h"

#include <gtest/gtest.h>

namespace qorvi::module::test {
namespace {

using quotes::MidEndQuoteService::fetchAssetInfo;
using quotes::QuoteInfo;

class AssetInfoTest : public BrokerSimFixture {};

TEST_F(AssetInfoTest, MarginRatioIsStoredAndAWrongTypeFailsWithoutTouchingTheCache) {
  const QString path = QString::fromLatin1(sim::kAssetInfoPath);
  const QString symbol = QStringLiteral("00881.HK");
  auto model = quote::CacheManager::shared().getQuoteModel(symbol);
  model->marginRatio.reset();

  sim->setAssetMarginRatio(60);
  auto ok = async::blockingWait(fetchAssetInfo(symbol));
  ASSERT_TRUE(ok.isSuccess());
  EXPECT_EQ(ok.success().toJson().size(), 36u);
  EXPECT_EQ(ok.success().value("assetId"), Json(symbol.toStdString()));
  EXPECT_EQ(quote::CacheManager::shared().getQuoteModel(symbol)->marginRatio, 60.0);
  ASSERT_EQ(sim->hits(path), 1);
  EXPECT_EQ(json::parse(QByteArrayView(sim->requests(path).front().body)), Json({{"assetId", symbol.toStdString()}}));

  sim->setAssetMarginRatio("x");
  auto bad = async::blockingWait(fetchAssetInfo(symbol));
  ASSERT_FALSE(bad.isSuccess());
  EXPECT_EQ(bad.failure().msg, std::optional<QString>(QString::fromUtf8("数据解析异常")));
  EXPECT_EQ(quote::CacheManager::shared().getQuoteModel(symbol)->marginRatio, 60.0);
}

TEST(QuoteInfoTest, MissingPayloadGivesAllFieldsNullInOrder) {
  const QuoteInfo info = QuoteInfo::fromJson(Json::object());
  const Json j = info.toJson();
  ASSERT_EQ(j.size(), 36u);
  std::size_t i = 0;
  for (auto it = j.begin(); it != j.end(); ++it, ++i) {
    EXPECT_EQ(it.key(), std::string(QuoteInfo::kKeys[i]));
    EXPECT_TRUE(it.value().is_null());
  }
  EXPECT_THROW(QuoteInfo::fromJson(Json{{"marginRatio", true}}), std::invalid_argument);
  EXPECT_EQ(QuoteInfo::fromJson(Json{{"marginRatio", 0.5}, {"logoUrl", Json::array()}}).value("logoUrl"), Json::array());
}

}  // namespace
}  // namespace qorvi::module::test
