#include "app/quote/grey_market/grey_market_quote.h"

#include "app/quote/cache/cache_manager.h"
#include "app/quote/grey_market/grey_market_codes.h"

#include <gtest/gtest.h>

namespace qorvi::quote {
namespace {

Json parse(const char* text) { return Json::parse(text); }

TEST(GreyMarketCodes, ServiceCodesAndSymbols) {
  const struct {
    const char* code;
    const char* grey;
  } cases[] = {{"00700.hk", "700"}, {"00700.HK", "700"}, {"700", "700"},   {"0.hk", ""},
               {"02359.HK", "2359"}, {"2359", "2359"},  {"ABC.hk", "ABC"}, {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(toGreyMarketStockCode(QString::fromLatin1(c.code)), QString::fromLatin1(c.grey));
  }
  EXPECT_EQ(withHKMarket(QStringLiteral("00700")), QStringLiteral("00700.hk"));
  EXPECT_EQ(withHKMarket(QStringLiteral("00700.HK")), QStringLiteral("00700.HK"));
}

TEST(GreyMarketQuoteRecord, StockCodeIsDerivedFromTheShortCode) {
  const struct {
    std::optional<const char*> shortCode;
    std::optional<const char*> stockCode;
  } cases[] = {{"2359", "02359.hk"}, {"00700", "00700.hk"}, {"123456", "123456.hk"}, {"2359.HK", "2359.HK"},
               {"ABC", "ABC"},       {"", ""},               {std::nullopt, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shortCode.value_or("null"));
    const GreyText shortCode = c.shortCode ? GreyText(QString::fromLatin1(*c.shortCode)) : std::nullopt;
    const GreyText expected = c.stockCode ? GreyText(QString::fromLatin1(*c.stockCode)) : std::nullopt;
    EXPECT_EQ(GreyMarketQuote({.shortStockCode = shortCode}).stockCode(), expected);
  }
  EXPECT_EQ(GreyMarketQuote().stockCode(), std::nullopt);
}

TEST(GreyMarketQuoteRecord, FromJsonIsStrictAndRoundTrips) {
  const GreyMarketQuote fallback = GreyMarketQuote::fromJson(parse(R"({"stockCode":"1"})"));
  EXPECT_EQ(fallback->shortStockCode, QStringLiteral("1"));
  EXPECT_EQ(fallback.stockCode(), QStringLiteral("00001.hk"));
  EXPECT_EQ(GreyMarketQuote::fromJson(parse(R"({"shortStockCode":"2","stockCode":"1"})"))->shortStockCode,
            QStringLiteral("2"));
  EXPECT_EQ(GreyMarketQuote::fromJson(parse(R"({"shortStockCode":null,"stockCode":"1"})"))->shortStockCode,
            QStringLiteral("1"));
  for (const char* bad : {R"({"nominalPrice":1.5})", R"({"lotSize":true})", R"({"turnover":{}})", R"({"englishName":[]})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW((void)GreyMarketQuote::fromJson(parse(bad)), GreyMarketQuoteTypeError);
  }

  const GreyMarketQuote full = GreyMarketQuote::fromJson(
      parse(R"({"shortStockCode":"2359","tcChineseName":"維立","nominalPrice":"5.3","askOrderShare5":"2k"})"));
  const Json json = full.toJson();
  ASSERT_EQ(json.size(), 37u);
  EXPECT_EQ(json.begin().key(), "shortStockCode");
  EXPECT_EQ((--json.end()).key(), "askOrderShare5");
  EXPECT_TRUE(json["englishName"].is_null());
  EXPECT_FALSE(json.contains("stockCode"));
  EXPECT_EQ(GreyMarketQuote::fromJson(json), full);
}

TEST(GreyMarketQuoteRecord, CopyWithSetsButNeverClears) {
  const GreyMarketQuote depth({.shortStockCode = QStringLiteral("2359"),
                               .nominalPrice = QStringLiteral("5.1"),
                               .noOfTrades = QStringLiteral("12"),
                               .bidOrderQty5 = QStringLiteral("3"),
                               .askOrderShare5 = QStringLiteral("400")});
  const GreyMarketQuote moved = depth.copyWith({.nominalPrice = QStringLiteral("5.2")});
  EXPECT_EQ(moved->nominalPrice, QStringLiteral("5.2"));
  EXPECT_EQ(moved->noOfTrades, QStringLiteral("12"));
  EXPECT_EQ(moved->bidOrderQty5, QStringLiteral("3"));
  EXPECT_EQ(moved->askOrderShare5, QStringLiteral("400"));
  EXPECT_EQ(depth.copyWith({}), depth);
  const GreyMarketQuote recoded = depth.copyWith({.shortStockCode = QStringLiteral("700")});
  EXPECT_EQ(recoded.stockCode(), QStringLiteral("00700.hk"));
}

TEST(GreyMarketQuoteRecord, TryParseReadsSuffixedNumbers) {
  const struct {
    std::optional<const char*> text;
    std::optional<double> value;
  } cases[] = {{" 2.5K ", 2500.0}, {"3m", 3000000.0}, {"45%", 0.45},       {"12.5k", 12500.0}, {"-0.15", -0.15},
               {"7", 7.0},         {"k", std::nullopt}, {"1,000", std::nullopt}, {"   ", std::nullopt},
               {"", std::nullopt}, {"abc", std::nullopt}, {"1e3", 1000.0}, {"1e", std::nullopt}, {"1.2.3", std::nullopt}, {std::nullopt, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("null"));
    const GreyText text = c.text ? GreyText(QString::fromLatin1(*c.text)) : std::nullopt;
    const std::optional<double> got = GreyMarketQuote::tryParse(text);
    ASSERT_EQ(got.has_value(), c.value.has_value());
    if (got) EXPECT_DOUBLE_EQ(*got, *c.value);
  }
}

TEST(GreyMarketQuoteRecord, JsonEmptyIgnoresNonTexts) {
  const struct {
    const char* json;
    bool empty;
  } cases[] = {{"{}", true},          {R"({"a":null})", true}, {R"({"a":"null","b":""})", true},
               {R"({"a":0})", true},  {R"({"a":"0"})", false}, {R"({"a":" "})", false},
               {R"({"a":null,"b":"x"})", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(GreyMarketQuote::isJsonEmpty(parse(c.json)), c.empty);
  }
}

class GreyMarketQuoteModel : public ::testing::Test {
protected:
  void SetUp() override { CacheManager::shared().resetForTesting(); }
  void TearDown() override { CacheManager::shared().resetForTesting(); }
};

TEST_F(GreyMarketQuoteModel, ChangesOnlyWithANonZeroNominalPrice) {
  const struct {
    std::optional<const char*> nominal;
    bool hasChange;
  } cases[] = {{std::nullopt, false}, {"0", false}, {"0.000", false}, {"abc", false}, {"5.3", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nominal.value_or("null"));
    const GreyMarketQuote quote({.shortStockCode = QStringLiteral("2359"),
                                 .nominalPrice = c.nominal ? GreyText(QString::fromLatin1(*c.nominal)) : std::nullopt,
                                 .percentagePriceChange = QStringLiteral("5%"),
                                 .dollarPriceChange = QStringLiteral("0.25")});
    const QuoteModel model = quote.getQuoteModel(QStringLiteral("02359.hk"));
    ASSERT_TRUE(model.snapshot);
    EXPECT_EQ(model.snapshot->change.has_value(), c.hasChange);
    EXPECT_EQ(model.snapshot->changeRate.has_value(), c.hasChange);
    if (c.hasChange) {
      EXPECT_DOUBLE_EQ(*model.snapshot->changeRate, 5.0);
      EXPECT_DOUBLE_EQ(*model.snapshot->change, 0.25);
    }
  }
  const GreyMarketQuote eighth({.nominalPrice = QStringLiteral("1"), .percentagePriceChange = QStringLiteral("0.125")});
  EXPECT_DOUBLE_EQ(*eighth.toQuoteModel().snapshot->changeRate, 12.5);
}

TEST_F(GreyMarketQuoteModel, TakesTheCachedValuesAndLeavesAnEmptyModelBehind) {
  const QString symbol = QStringLiteral("00700.hk");
  EXPECT_FALSE(CacheManager::shared().containsQuote(symbol));
  const QuoteModel empty = GreyMarketQuote().getQuoteModel(symbol);
  EXPECT_EQ(empty.symbol, symbol);
  EXPECT_EQ(empty.name, QString());
  EXPECT_EQ(empty.nameEn, QString());
  EXPECT_TRUE(CacheManager::shared().containsQuote(symbol));

  const QuoteModelPtr cached = CacheManager::shared().getQuoteModel(QStringLiteral("02359.hk"));
  cached->snapshot->week52High = 9.5;
  cached->snapshot->turnoverRate = 0.3;
  cached->snapshot->last = 99.0;  // the record's own price wins
  cached->staticInfo->lotSize = 500;
  const GreyMarketQuote quote({.shortStockCode = QStringLiteral("2359"),
                               .englishName = QStringLiteral("VISEN"),
                               .simChineseName = QStringLiteral("维昇"),
                               .nominalPrice = QStringLiteral("5.3"),
                               .noOfSharesTraded = QStringLiteral("1.5k"),
                               .lotSize = QStringLiteral("100")});
  const QuoteModel model = quote.getQuoteModel(QStringLiteral("ignored"));
  EXPECT_EQ(model.symbol, QStringLiteral("02359.hk"));
  EXPECT_EQ(model.name, QStringLiteral("维昇"));
  EXPECT_EQ(model.nameCn, QString());
  EXPECT_EQ(model.nameEn, QStringLiteral("VISEN"));
  EXPECT_EQ(model.snapshot->week52High, 9.5);
  EXPECT_EQ(model.snapshot->turnoverRate, 0.3);
  EXPECT_EQ(model.snapshot->last, 5.3);
  EXPECT_EQ(model.snapshot->volume, 1500);
  EXPECT_EQ(model.staticInfo->lotSize, 500);  // the cache's, not the record's
  // Never written back.
  EXPECT_EQ(CacheManager::shared().getQuoteModel(QStringLiteral("02359.hk"))->snapshot->last, 99.0);

  const QuoteModel alone = quote.toQuoteModel();
  EXPECT_FALSE(alone.staticInfo);
  EXPECT_FALSE(alone.snapshot->week52High.has_value());
}

}  // namespace
}  // namespace qorvi::quote
