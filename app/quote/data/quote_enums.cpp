#include "app/quote/data/quote_enums.h"

#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"

#include <algorithm>
#include <array>

namespace qorvi::quote {

namespace {

l10n::L10n texts() { return l10n::L10nHelper::l10n(); }

template <typename E, std::size_t N>
E byText(const std::optional<QString>& text, const std::array<std::pair<const char16_t*, E>, N>& table,
         E fallback) {
  if (!text) return fallback;
  for (const auto& [code, value] : table) {
    if (*text == QStringView(code)) return value;
  }
  return fallback;
}

}  // namespace

// --- MarketType ---

MarketType MarketTypeConvert::fromValue(QStringView text) {
  if (text.compare(u"hk", Qt::CaseInsensitive) == 0) return MarketType::hk;
  if (text.compare(u"us", Qt::CaseInsensitive) == 0) return MarketType::us;
  if (text.compare(u"sh", Qt::CaseInsensitive) == 0) return MarketType::sh;
  if (text.compare(u"sz", Qt::CaseInsensitive) == 0) return MarketType::sz;
  return MarketType::unknown;
}

MarketType MarketTypeConvert::fromValue(const std::optional<QString>& text) {
  return text ? fromValue(QStringView(*text)) : MarketType::unknown;
}

QString MarketTypeDisplay::name(MarketType market) {
  switch (market) {
    case MarketType::hk: return texts().marketTab_stock_exchange_hk();
    case MarketType::us: return texts().marketTab_stock_exchange_us();
    case MarketType::sh: return texts().marketTab_stock_exchange_sh();
    case MarketType::sz: return texts().marketTab_stock_exchange_sz();
    case MarketType::unknown: break;
  }
  return {};
}

QString MarketTypeDisplay::rawName(MarketType market) {
  switch (market) {
    case MarketType::hk: return texts().quotesAssetDetail_marketType_hk();
    case MarketType::us: return texts().quotesAssetDetail_marketType_us();
    case MarketType::sh:
    case MarketType::sz: return texts().quotesAssetDetail_marketType_hs();
    case MarketType::unknown: break;
  }
  return {};
}

// --- AssetTargetType ---

AssetTargetType AssetTargetTypeConvert::fromStockType(std::optional<qint64> code) {
  if (!code) return AssetTargetType::unknown;
  switch (*code) {
    case 1: return AssetTargetType::stock;
    case 2:
    case 7: return AssetTargetType::etf;
    case 3: return AssetTargetType::warrant;
    case 4: return AssetTargetType::INDEX;
    case 5: return AssetTargetType::plate;
    case 8: return AssetTargetType::bond;
    case 9: return AssetTargetType::etn;
    case 10: return AssetTargetType::bStock;
    case 11: return AssetTargetType::trust;
    default: return AssetTargetType::unknown;
  }
}

QString AssetTargetTypeConvert::displayName(AssetTargetType type) {
  switch (type) {
    case AssetTargetType::stock: return texts().marketTab_stock();
    case AssetTargetType::INDEX: return texts().marketTab_index();
    case AssetTargetType::warrant: return texts().marketTab_nest_round();
    case AssetTargetType::plate: return texts().marketTab_plate();
    case AssetTargetType::etf: return texts().marketTab_fund();
    case AssetTargetType::bond: return texts().marketTab_bond();
    case AssetTargetType::etn: return QStringLiteral("ETN");
    case AssetTargetType::trust: return texts().marketTab_trust();
    case AssetTargetType::bStock:
    case AssetTargetType::unknown: break;
  }
  return texts().marketTab_other();
}

// --- Boards and exchanges ---

HKMarketCode HKMarketCodeConvert::fromValue(const std::optional<QString>& text) {
  static constexpr std::array<std::pair<const char16_t*, HKMarketCode>, 4> table{{
      {u"MAIN", HKMarketCode::main},
      {u"GEM", HKMarketCode::gem},
      {u"ETS", HKMarketCode::ets},
      {u"NASD", HKMarketCode::nasd},
  }};
  return byText(text, table, HKMarketCode::unknown);
}

QString HKMarketCodeDisplay::displayName(HKMarketCode code) {
  if (code == HKMarketCode::main) return texts().marketTab_board_main();
  if (code == HKMarketCode::gem) return texts().marketTab_board_second();
  return {};
}

HSBoardCode HSBoardCodeConvert::fromValue(const std::optional<QString>& text) {
  static constexpr std::array<std::pair<const char16_t*, HSBoardCode>, 3> table{{
      {u"1", HSBoardCode::main},
      {u"3", HSBoardCode::gem},
      {u"6", HSBoardCode::star},
  }};
  return byText(text, table, HSBoardCode::unknown);
}

QString HSBoardCodeConvert::displayName(HSBoardCode code) {
  switch (code) {
    case HSBoardCode::main: return texts().marketTab_board_main();
    case HSBoardCode::gem: return texts().marketTab_board_second();
    case HSBoardCode::star: return texts().marketTab_board_science();
    case HSBoardCode::unknown: break;
  }
  return {};
}

USMarketCode USMarketCodeExtend::fromValue(const std::optional<QString>& text) {
  static constexpr std::array<std::pair<const char16_t*, USMarketCode>, 9> table{{
      {u"Q", USMarketCode::Gtype},
      {u"G", USMarketCode::Gtype},
      {u"S", USMarketCode::Stype},
      {u"N", USMarketCode::Ntype},
      {u"A", USMarketCode::Atype},
      {u"P", USMarketCode::Ptype},
      {u"Z", USMarketCode::Ztype},
      {u"V", USMarketCode::Vtype},
      {u"OTC", USMarketCode::OTC},
  }};
  return byText(text, table, USMarketCode::None);
}

QString USMarketCodeExtend::displayName(USMarketCode code) {
  switch (code) {
    case USMarketCode::Gtype:
    case USMarketCode::Stype: return texts().marketTab_market_nasdaq();
    case USMarketCode::Ntype:
    case USMarketCode::Ptype: return texts().marketTab_market_nyse();
    case USMarketCode::Atype: return texts().marketTab_market_us();
    case USMarketCode::Ztype: return QStringLiteral("BATS");
    case USMarketCode::Vtype: return QStringLiteral("IEX");
    case USMarketCode::OTC: return texts().marketTab_market_otc();
    case USMarketCode::None: break;
  }
  return texts().marketTab_market_others();
}

// --- Kinds of security ---

SubSecType SubSecTypeConvert::fromValue(const std::optional<QString>& text) {
  static constexpr std::array<std::pair<const char16_t*, SubSecType>, 18> table{{
      {u"101", SubSecType::stock},
      {u"102", SubSecType::bStock},
      {u"201", SubSecType::bondOther},
      {u"301", SubSecType::fundOther},
      {u"302", SubSecType::indexFund},
      {u"303", SubSecType::etf},
      {u"304", SubSecType::lever},
      {u"305", SubSecType::reverseProduct},
      {u"306", SubSecType::reit},
      {u"307", SubSecType::fund},
      {u"401", SubSecType::turboOther},
      {u"402", SubSecType::callWarrant},
      {u"403", SubSecType::putWarrant},
      {u"404", SubSecType::warrant},
      {u"501", SubSecType::cbbcOthersk},
      {u"502", SubSecType::bullContract},
      {u"503", SubSecType::bearContract},
      {u"601", SubSecType::indexOther},
  }};
  return byText(text, table, SubSecType::unknown);
}

WarrantSubType WarrantSubTypeConvert::fromValue(const std::optional<QString>& text) {
  static constexpr std::array<std::pair<const char16_t*, WarrantSubType>, 6> table{{
      {u"DC", WarrantSubType::dc},
      {u"DP", WarrantSubType::dp},
      {u"CI", WarrantSubType::ci},
      {u"BU", WarrantSubType::bu},
      {u"BE", WarrantSubType::be},
      {u"IL", WarrantSubType::il},
  }};
  return byText(text, table, WarrantSubType::other);
}

QString WarrantSubTypeConvert::displayName(WarrantSubType type) {
  switch (type) {
    case WarrantSubType::dc: return texts().marketTab_subscription_card();
    case WarrantSubType::dp: return texts().marketTab_put_warrants();
    case WarrantSubType::ci: return texts().marketTab_warrant();
    case WarrantSubType::bu: return texts().marketTab_cattle_card();
    case WarrantSubType::be: return texts().marketTab_bear_card();
    case WarrantSubType::il: return texts().marketTab_bounds_in_card();
    case WarrantSubType::other: break;
  }
  return texts().marketTab_nest_round();
}

std::optional<WarrantStatisticsType> parseWarrantStatisticsType(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  return core::warrantStatisticsTypeFromText(*text);
}

// --- States ---

MarketStatusType MarketStatusTypeConvert::fromValue(std::optional<qint64> code) {
  if (!code) return MarketStatusType::unknown;
  return utils::enumFromIndex<MarketStatusType>(static_cast<int>(std::clamp<qint64>(*code, -2, 100)) + 1)
      .value_or(MarketStatusType::unknown);
}

QString MarketStatusTypeConvert::displayName(MarketStatusType type) {
  const l10n::L10n t = texts();
  switch (type) {
    case MarketStatusType::noOpen: return t.marketTab_market_not_open();
    case MarketStatusType::preMarketBidding: return t.marketTab_bidding_before_market();
    case MarketStatusType::waitingOpen: return t.marketTab_waiting_for_market();
    case MarketStatusType::trading: return t.marketTab_trading();
    case MarketStatusType::lunchBreak: return t.marketTab_market_close_noon();
    case MarketStatusType::afterHourBidding: return t.marketTab_bidding_after_market();
    case MarketStatusType::closed: return t.marketTab_market_closed();
    case MarketStatusType::Break: return t.marketTab_market_close();
    case MarketStatusType::afterHourTrade: return t.marketTab_deal_after_market();
    case MarketStatusType::preMarketTrade: return t.marketTab_deal_before_market();
    case MarketStatusType::unknown: break;
  }
  return QStringLiteral("--");
}

SecurityStatusType SecurityStatusTypeConvert::fromValue(std::optional<qint64> code) {
  if (!code) return SecurityStatusType::unknown;
  return utils::enumFromIndex<SecurityStatusType>(static_cast<int>(std::clamp<qint64>(*code, -2, 100)) + 1)
      .value_or(SecurityStatusType::unknown);
}

QString SecurityStatusTypeConvert::displayName(SecurityStatusType type, const l10n::L10n& t) {
  switch (type) {
    case SecurityStatusType::normal: return t.marketTab_deal_normal();
    case SecurityStatusType::listing: return t.marketTab_unlisted();
    case SecurityStatusType::fuse: return t.marketTab_fusing();
    case SecurityStatusType::suspended: return t.marketTab_suspended();
    case SecurityStatusType::unknown: break;
  }
  return QStringLiteral("--");
}

IpoStatusType IpoStatusTypeConvert::fromValue(std::optional<qint64> code) {
  if (!code || *code < 0 || *code > 4) return IpoStatusType::unknown;
  return static_cast<IpoStatusType>(*code);
}

// --- US sessions ---

USTradePhaseType USTradePhaseTypeExtend::fromValue(std::optional<qint64> code) {
  if (!code) return USTradePhaseType::none;
  switch (*code) {
    case -1: return USTradePhaseType::preMarket;
    case 1: return USTradePhaseType::middleMarket;
    case -2: return USTradePhaseType::afterMarket;
    case 3: return USTradePhaseType::eod;
    case 2: return USTradePhaseType::all;
    default: return USTradePhaseType::none;
  }
}

USTradePhaseType USTradePhaseTypeExtend::fromPBValue(qint64 code) {
  switch (code) {
    case -1: return USTradePhaseType::preMarket;
    case 1: return USTradePhaseType::middleMarket;
    case -2: return USTradePhaseType::afterMarket;
    default: return USTradePhaseType::none;
  }
}

int USTradePhaseTypeExtend::value(USTradePhaseType phase) {
  switch (phase) {
    case USTradePhaseType::preMarket: return -1;
    case USTradePhaseType::middleMarket: return 1;
    case USTradePhaseType::afterMarket: return -2;
    case USTradePhaseType::eod: return 3;
    case USTradePhaseType::all: return 2;
    case USTradePhaseType::none: break;
  }
  return 0;
}

QString USTradePhaseTypeExtend::description(USTradePhaseType phase) {
  switch (phase) {
    case USTradePhaseType::preMarket: return texts().marketTab_market_before();
    case USTradePhaseType::middleMarket: return texts().marketTab_market_ing();
    case USTradePhaseType::afterMarket: return texts().marketTab_market_after();
    case USTradePhaseType::eod: return texts().marketTab_market_closed();
    case USTradePhaseType::all: return texts().marketTab_all_time();
    case USTradePhaseType::none: break;
  }
  return texts().marketTab_market_close();
}

// --- Sorting ---

std::optional<StockSortType> StockSortTypeExtend::fromMsgValue(qint64 code) {
  if (code == 0) return StockSortType::asc;
  if (code == 1) return StockSortType::desc;
  return std::nullopt;
}

int StockSortTypeExtend::msgValue(StockSortType type) { return type == StockSortType::desc ? 1 : 0; }

QString StockSortFieldExtend::value(StockSortField field) {
  const std::string_view name = utils::enumName(field);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

StockSortField StockSortFieldExtend::sortFieldByTabId(QStringView tabId) {
  for (const StockSortField field : utils::enumValues<StockSortField>()) {
    const std::string_view name = utils::enumName(field);
    if (tabId == QLatin1StringView(name.data(), static_cast<qsizetype>(name.size()))) {
      return field == StockSortField::fallRate ? StockSortField::changeRate : field;
    }
  }
  return StockSortField::changeRate;
}

QString StockSortFieldExtend::description(StockSortField field) {
  const l10n::L10n t = texts();
  switch (field) {
    case StockSortField::changeRate:
    case StockSortField::fallRate: return t.marketTab_price_limit();
    case StockSortField::amplitude: return t.marketTab_swing();
    case StockSortField::amount: return t.marketTab_volume_of_transaction();
    case StockSortField::min5ChangeRate: return t.marketTab_list_limit_five_minute();
    case StockSortField::yearChangeRate: return t.marketTab_list_limit_year();
    case StockSortField::turnoverRate: return t.marketTab_turnover_rate();
    case StockSortField::change: return t.marketTab_rise_and_fall();
    case StockSortField::volume: return t.marketTab_turnover();
    case StockSortField::totalAsset: return t.marketTab_asset_size();
    case StockSortField::bidAskRate: return t.marketTab_appoint_than();
    case StockSortField::price:
    case StockSortField::last: return t.marketTab_sort_column1();
    case StockSortField::perTtm: return t.marketTab_pe_ratio();
    case StockSortField::totalMarketValue: return t.marketTab_market_value();
    case StockSortField::volumeRate: return t.marketTab_quantity_ratio();
  }
  return {};
}

QString StockSortFieldExtend::descriptionInPhase(StockSortField field) { return description(field); }

// --- Rankings ---

std::optional<MarketPlateType> MarketPlateTypeExtend::fromMsgValue(qint64 code) {
  if (code < 0 || code > 2) return std::nullopt;
  return static_cast<MarketPlateType>(code);
}

int MarketPlateTypeExtend::msgValue(MarketPlateType type) { return utils::enumIndex(type); }

QString MarketPlateTypeExtend::description(MarketPlateType type) {
  switch (type) {
    case MarketPlateType::industry: return texts().marketTab_industry();
    case MarketPlateType::concept_: return texts().marketTab_concept();
    case MarketPlateType::etf: break;
  }
  return QStringLiteral("ETF");
}

std::optional<USStockRankType> USStockRankTypeExtend::fromMsgValue(qint64 code) {
  if (code < 1 || code > 5) return std::nullopt;
  return static_cast<USStockRankType>(code - 1);
}

int USStockRankTypeExtend::msgValue(USStockRankType type) { return utils::enumIndex(type) + 1; }

QString USCompanyTypeExtend::kind(USCompanyType type) {
  switch (type) {
    case USCompanyType::Ctype: return QStringLiteral("C");
    case USCompanyType::Ftype: return QStringLiteral("F");
    case USCompanyType::Btype: return QStringLiteral("B");
    case USCompanyType::Otype: return QStringLiteral("O");
    case USCompanyType::none: break;
  }
  return QString();
}

// --- US ETF categories ---

namespace {
// Positions 0-29 carry the codes 1-30; the index families start again at 42.
constexpr int kFirstIndexFamily = 30;
constexpr int kIndexFamilyCode = 42;
}  // namespace

int USETFTypeExtend::code(USETFType type) {
  const int i = utils::enumIndex(type);
  return i < kFirstIndexFamily ? i + 1 : kIndexFamilyCode + (i - kFirstIndexFamily);
}

std::optional<USETFType> USETFTypeExtend::fromCode(qint64 code) {
  if (code >= 1 && code <= kFirstIndexFamily) return static_cast<USETFType>(code - 1);
  const qint64 last = kIndexFamilyCode + static_cast<qint64>(utils::enumCount<USETFType>()) - kFirstIndexFamily;
  if (code >= kIndexFamilyCode && code < last) {
    return static_cast<USETFType>(kFirstIndexFamily + (code - kIndexFamilyCode));
  }
  return std::nullopt;
}

QString USETFTypeExtend::description(USETFType type) {
  const l10n::L10n t = texts();
  switch (type) {
    case USETFType::area: return t.marketTab_regional();
    case USETFType::product: return t.quotes_enum_big_commodity();
    case USETFType::bond: return t.marketTab_commodity_type();
    case USETFType::other: return t.tradeTab_tabBarText5();
    case USETFType::indeX: return t.marketTab_market_us_index_type();
    case USETFType::us: return t.marketTab_us();
    case USETFType::europe: return t.marketTab_europe();
    case USETFType::global: return t.marketTab_global();
    case USETFType::emerging: return t.marketTab_market_emerging();
    case USETFType::japan: return t.marketTab_japan();
    case USETFType::india: return t.marketTab_india();
    case USETFType::mainland: return t.marketTab_china();
    case USETFType::steel: return t.marketTab_steel();
    case USETFType::industrialMetal: return t.marketTab_industrial_metal();
    case USETFType::valuables: return t.marketTab_precious_metal();
    case USETFType::energy: return t.marketTab_energy();
    case USETFType::farmProducts: return t.marketTab_farm_products();
    case USETFType::rawMaterials: return t.marketTab_raw_materials();
    case USETFType::shortTermBond: return t.marketTab_short_term_debt();
    case USETFType::mediumTermBond: return t.marketTab_medium_term_debt();
    case USETFType::longTermBond: return t.marketTab_long_term_debt();
    case USETFType::corporateBond: return t.marketTab_corporate_bonds();
    case USETFType::inflation: return t.marketTab_resistance_debt();
    case USETFType::convertibleBond: return t.marketTab_convertible_bonds();
    case USETFType::municipalBond: return t.quotes_enum_market_vanity_project();
    case USETFType::bondCls: return t.marketTab_municipal_bonds();
    case USETFType::empty: return t.marketTab_do_empty_class();
    case USETFType::multi: return t.marketTab_do_more_class();
    case USETFType::stockCls: return t.marketTab_stock_class();
    case USETFType::industryCls: return t.marketTab_industry_class();
    case USETFType::dow: return t.marketTab_index_ndiw();
    case USETFType::standardPoor: return t.marketTab_index_standard_poor();
    case USETFType::nasdaq: return t.marketTab_index_nasdaq();
    case USETFType::volatility: return t.marketTab_index_panic();
    case USETFType::russell2000: return t.marketTab_index_russell2000();
    case USETFType::ftse: return t.marketTab_index_ftse();
  }
  return {};
}

USETFTypeListExtension::Options USETFTypeListExtension::asOptions(const std::vector<USETFType>& types) {
  Options out;
  out.reserve(types.size());
  for (const USETFType type : types) {
    const bool seen = std::any_of(out.begin(), out.end(), [type](const auto& entry) { return entry.first == type; });
    if (!seen) out.emplace_back(type, USETFTypeExtend::description(type));
  }
  return out;
}

std::vector<USETFType> USETFTypeListExtension::categoryGroup() {
  return {USETFType::area, USETFType::indeX, USETFType::product, USETFType::bond, USETFType::other};
}

std::vector<USETFType> USETFTypeListExtension::directionGroup() { return {USETFType::multi, USETFType::empty}; }

// --- Charts ---

std::optional<KlineType> KlineTypeConvert::fromValue(std::optional<qint64> code) {
  if (!code) return std::nullopt;
  for (const KlineType type : utils::enumValues<KlineType>()) {
    if (value(type) == *code) return type;
  }
  return std::nullopt;
}

int KlineTypeConvert::value(KlineType type) {
  switch (type) {
    case KlineType::day: return 0;
    case KlineType::week: return 1;
    case KlineType::month: return 2;
    case KlineType::quarter: return 3;
    case KlineType::year: return 4;
    case KlineType::min1: return 5;
    case KlineType::min3: return 11;
    case KlineType::min5: return 6;
    case KlineType::min15: return 7;
    case KlineType::min30: return 8;
    case KlineType::min60: return 9;
    case KlineType::min120: return 10;
    case KlineType::min240: return 12;
  }
  return 0;
}

std::optional<TrendType> TrendTypeConvert::fromValue(std::optional<qint64> code) {
  if (code == 1) return TrendType::day;
  if (code == 5) return TrendType::fiveDays;
  return std::nullopt;
}

int TrendTypeConvert::value(TrendType type) { return type == TrendType::day ? 1 : 5; }

std::optional<AdjustedMode> AdjustedModeConvert::fromValue(std::optional<qint64> code) {
  if (!code) return std::nullopt;
  return utils::enumFromIndex<AdjustedMode>(static_cast<int>(std::clamp<qint64>(*code, -1, 100)));
}

TradeCancelFlag TradeCancelFlagConvert::fromValue(const std::optional<QString>& text) {
  static constexpr std::array<std::pair<const char16_t*, TradeCancelFlag>, 2> table{{
      {u"Y", TradeCancelFlag::yes},
      {u"N", TradeCancelFlag::no},
  }};
  return byText(text, table, TradeCancelFlag::none);
}

}  // namespace qorvi::quote
