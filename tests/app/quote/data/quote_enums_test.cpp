#include "app/quote/data/quote_enums.h"
#include "app/quote/models/trade_model.h"

#include <gtest/gtest.h>

namespace qorvi::quote {
namespace {

using utils::enumIndex;

std::optional<QString> text(const char* s) { return QString::fromUtf8(s); }

TEST(QuoteEnums, MarketOfSymbolPart) {
  const std::pair<std::optional<QString>, MarketType> cases[] = {
      {text("hk"), MarketType::hk},      {text("Hk"), MarketType::hk},  {text("HK"), MarketType::hk},
      {text("us"), MarketType::us},      {text("SH"), MarketType::sh},  {text("sZ"), MarketType::sz},
      {text("HKG"), MarketType::unknown}, {text(""), MarketType::unknown}, {std::nullopt, MarketType::unknown},
  };
  for (const auto& [part, market] : cases) EXPECT_EQ(MarketTypeConvert::fromValue(part), market) << part.value_or("<none>").toStdString();
}

TEST(QuoteEnums, ExactTextParsesFallBack) {
  EXPECT_EQ(USMarketCodeExtend::fromValue(text("Q")), USMarketCode::Gtype);
  EXPECT_EQ(USMarketCodeExtend::fromValue(text("G")), USMarketCode::Gtype);
  EXPECT_EQ(USMarketCodeExtend::fromValue(text("q")), USMarketCode::None);
  EXPECT_EQ(USMarketCodeExtend::fromValue(text("OTC")), USMarketCode::OTC);
  EXPECT_EQ(USMarketCodeExtend::fromValue(std::nullopt), USMarketCode::None);
  EXPECT_EQ(HKMarketCodeConvert::fromValue(text("GEM")), HKMarketCode::gem);
  EXPECT_EQ(HKMarketCodeConvert::fromValue(text("main")), HKMarketCode::unknown);
  EXPECT_EQ(HSBoardCodeConvert::fromValue(text("6")), HSBoardCode::star);
  EXPECT_EQ(HSBoardCodeConvert::fromValue(text("2")), HSBoardCode::unknown);
  EXPECT_EQ(SubSecTypeConvert::fromValue(text("503")), SubSecType::bearContract);
  EXPECT_EQ(SubSecTypeConvert::fromValue(text("999")), SubSecType::unknown);
  EXPECT_EQ(WarrantSubTypeConvert::fromValue(text("IL")), WarrantSubType::il);
  EXPECT_EQ(WarrantSubTypeConvert::fromValue(text("il")), WarrantSubType::other);
  EXPECT_EQ(TradeCancelFlagConvert::fromValue(text("Y")), TradeCancelFlag::yes);
  EXPECT_EQ(TradeCancelFlagConvert::fromValue(text("y")), TradeCancelFlag::none);
  EXPECT_EQ(parseWarrantStatisticsType(text("DC")), WarrantStatisticsType::DC);
  EXPECT_EQ(parseWarrantStatisticsType(text("ALL")), WarrantStatisticsType::ALL);
  EXPECT_EQ(parseWarrantStatisticsType(text("all")), std::nullopt);
  EXPECT_EQ(parseWarrantStatisticsType(std::nullopt), std::nullopt);
}

TEST(QuoteEnums, NumericCodes) {
  // Static info codes are the position minus one.
  EXPECT_EQ(MarketStatusTypeConvert::fromValue(0), MarketStatusType::noOpen);
  EXPECT_EQ(MarketStatusTypeConvert::fromValue(9), MarketStatusType::preMarketTrade);
  EXPECT_EQ(MarketStatusTypeConvert::fromValue(10), MarketStatusType::unknown);
  EXPECT_EQ(MarketStatusTypeConvert::fromValue(-1), MarketStatusType::unknown);
  EXPECT_EQ(MarketStatusTypeConvert::fromValue(std::numeric_limits<qint64>::min()), MarketStatusType::unknown);
  EXPECT_EQ(SecurityStatusTypeConvert::fromValue(3), SecurityStatusType::suspended);
  EXPECT_EQ(SecurityStatusTypeConvert::fromValue(std::nullopt), SecurityStatusType::unknown);
  EXPECT_EQ(IpoStatusTypeConvert::fromValue(4), IpoStatusType::beListed);
  EXPECT_EQ(IpoStatusTypeConvert::fromValue(5), IpoStatusType::unknown);

  EXPECT_EQ(AssetTargetTypeConvert::fromStockType(6), AssetTargetType::unknown);
  EXPECT_EQ(AssetTargetTypeConvert::fromStockType(2), AssetTargetType::etf);
  EXPECT_EQ(AssetTargetTypeConvert::fromStockType(7), AssetTargetType::etf);
  EXPECT_EQ(AssetTargetTypeConvert::fromStockType(4), AssetTargetType::INDEX);
  EXPECT_EQ(AssetTargetTypeConvert::fromStockType(std::nullopt), AssetTargetType::unknown);

  EXPECT_EQ(KlineTypeConvert::fromValue(11), KlineType::min3);
  EXPECT_EQ(KlineTypeConvert::fromValue(6), KlineType::min5);
  EXPECT_EQ(KlineTypeConvert::fromValue(12), KlineType::min240);
  EXPECT_EQ(KlineTypeConvert::fromValue(13), std::nullopt);
  EXPECT_EQ(KlineTypeConvert::fromValue(std::nullopt), std::nullopt);
  for (const KlineType t : utils::enumValues<KlineType>()) EXPECT_EQ(KlineTypeConvert::fromValue(KlineTypeConvert::value(t)), t);
  EXPECT_EQ(TrendTypeConvert::fromValue(5), TrendType::fiveDays);
  EXPECT_EQ(TrendTypeConvert::fromValue(2), std::nullopt);
  EXPECT_EQ(AdjustedModeConvert::fromValue(2), AdjustedMode::backward);
  EXPECT_EQ(AdjustedModeConvert::fromValue(3), std::nullopt);

  EXPECT_EQ(StockSortTypeExtend::fromMsgValue(1), StockSortType::desc);
  EXPECT_EQ(StockSortTypeExtend::fromMsgValue(2), std::nullopt);
  EXPECT_EQ(MarketPlateTypeExtend::fromMsgValue(2), MarketPlateType::etf);
  EXPECT_EQ(MarketPlateTypeExtend::fromMsgValue(3), std::nullopt);
  EXPECT_EQ(USStockRankTypeExtend::fromMsgValue(1), USStockRankType::conceptCn);
  EXPECT_EQ(USStockRankTypeExtend::fromMsgValue(0), std::nullopt);
  EXPECT_EQ(USStockRankTypeExtend::msgValue(USStockRankType::nsdq), 5);
}

TEST(QuoteEnums, SessionCodesOfRequestsAndPushesDiffer) {
  EXPECT_EQ(USTradePhaseTypeExtend::fromValue(2), USTradePhaseType::all);
  EXPECT_EQ(USTradePhaseTypeExtend::fromPBValue(2), USTradePhaseType::none);
  EXPECT_EQ(USTradePhaseTypeExtend::fromValue(3), USTradePhaseType::eod);
  EXPECT_EQ(USTradePhaseTypeExtend::fromPBValue(3), USTradePhaseType::none);
  EXPECT_EQ(USTradePhaseTypeExtend::fromPBValue(-2), USTradePhaseType::afterMarket);
  EXPECT_EQ(USTradePhaseTypeExtend::fromValue(std::nullopt), USTradePhaseType::none);
  EXPECT_EQ(USTradePhaseTypeExtend::fromValue(7), USTradePhaseType::none);
  for (const auto phase : utils::enumValues<USTradePhaseType>()) {
    EXPECT_EQ(USTradePhaseTypeExtend::fromValue(USTradePhaseTypeExtend::value(phase)), phase);
  }
}

TEST(QuoteEnums, SortFieldByTabId) {
  EXPECT_EQ(StockSortFieldExtend::sortFieldByTabId(u"fallRate"), StockSortField::changeRate);
  EXPECT_EQ(StockSortFieldExtend::sortFieldByTabId(u""), StockSortField::changeRate);
  EXPECT_EQ(StockSortFieldExtend::sortFieldByTabId(u"Volume"), StockSortField::changeRate);
  EXPECT_EQ(StockSortFieldExtend::sortFieldByTabId(u"volumeRate"), StockSortField::volumeRate);
  EXPECT_EQ(StockSortFieldExtend::sortFieldByTabId(u"last"), StockSortField::last);
  EXPECT_EQ(StockSortFieldExtend::value(StockSortField::min5ChangeRate), QStringLiteral("min5ChangeRate"));
}

TEST(QuoteEnums, ETFCodesSkipFrom30To42) {
  EXPECT_EQ(utils::enumCount<USETFType>(), 36u);
  EXPECT_EQ(USETFTypeExtend::code(USETFType::area), 1);
  EXPECT_EQ(USETFTypeExtend::code(USETFType::industryCls), 30);
  EXPECT_EQ(USETFTypeExtend::code(USETFType::dow), 42);
  EXPECT_EQ(USETFTypeExtend::code(USETFType::ftse), 47);
  EXPECT_EQ(USETFTypeExtend::fromCode(31), std::nullopt);
  EXPECT_EQ(USETFTypeExtend::fromCode(48), std::nullopt);
  for (const auto t : utils::enumValues<USETFType>()) EXPECT_EQ(USETFTypeExtend::fromCode(USETFTypeExtend::code(t)), t);

  const auto options = USETFTypeListExtension::asOptions(USETFTypeListExtension::categoryGroup());
  ASSERT_EQ(options.size(), 5u);
  EXPECT_EQ(options[1].first, USETFType::indeX);
  EXPECT_EQ(options[1].second, USETFTypeExtend::description(USETFType::indeX));
  EXPECT_FALSE(options[1].second.isEmpty());
}

// Positions that cross windows, and the text form keys are built from.
TEST(QuoteEnums, BindingOrdersAndTextForm) {
  EXPECT_EQ(enumIndex(Sb2Type::market), 1);
  EXPECT_EQ(enumIndex(MarketType::sz), 4);
  EXPECT_EQ(enumIndex(TrendType::fiveDays), 1);
  EXPECT_EQ(enumIndex(USTradePhaseType::none), 5);
  EXPECT_EQ(enumIndex(KlineType::min3), 6);
  EXPECT_EQ(enumIndex(AdjustedMode::backward), 2);
  EXPECT_EQ(enumIndex(QuoteLevel::delay), 1);
  EXPECT_EQ(enumIndex(SnapshotUpdateType::usPlateRank), 11);
  EXPECT_EQ(enumIndex(SnapshotHttpUpdateType::constituent), 4);
  EXPECT_EQ(utils::enumText(MarketType::hk), QStringLiteral("MarketType.hk"));
  EXPECT_EQ(utils::enumText(USTradePhaseType::middleMarket), QStringLiteral("USTradePhaseType.middleMarket"));
  EXPECT_EQ(USCompanyTypeExtend::kind(USCompanyType::none), QString());
  EXPECT_EQ(MarketTypeDisplay::name(MarketType::unknown), QString());
  EXPECT_EQ(MarketTypeDisplay::rawName(MarketType::sh), MarketTypeDisplay::rawName(MarketType::sz));
  EXPECT_EQ(MarketStatusTypeConvert::displayName(MarketStatusType::unknown), QStringLiteral("--"));
  EXPECT_EQ(USMarketCodeExtend::displayName(USMarketCode::Ztype), QStringLiteral("BATS"));
  // Members named after C++ keywords read and parse under their plain names.
  EXPECT_EQ(utils::enumText(MarketPlateType::concept_), QStringLiteral("MarketPlateType.concept"));
  EXPECT_EQ(utils::enumByName<MarketPlateType>("concept"), MarketPlateType::concept_);
  EXPECT_EQ(utils::enumText(TradeType::auto_), QStringLiteral("TradeType.auto"));
}

}  // namespace
}  // namespace qorvi::quote
