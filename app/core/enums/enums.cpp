#include "app/core/enums/app_enums.h"
#include "app/core/enums/home_enums.h"
#include "app/core/enums/market_enums.h"
#include "app/core/enums/trade_enums.h"

namespace qorvi::core {

LargeShortType largeShortTypeForCountry(const QString& countryCode) {
  if (countryCode == QLatin1String("US")) return LargeShortType::K;
  if (countryCode == QLatin1String("HK")) return LargeShortType::WAN_ca;
  return LargeShortType::WAN_zh;
}

std::optional<WarrantStatisticsType> warrantStatisticsTypeFromText(const QString& text) {
  return utils::enumByName<WarrantStatisticsType>(text);
}

SortDirection sortDirectionFromText(const std::optional<QString>& text) {
  if (!text) return SortDirection::none;
  return utils::enumByName<SortDirection>(*text).value_or(SortDirection::none);
}

std::optional<SortField> sortFieldFromText(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  return utils::enumByName<SortField>(*text);
}

QString storedText(SortDirection direction) {
  const auto name = utils::enumName(direction);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString storedText(SortField field) {
  const auto name = utils::enumName(field);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

CurrencyType currencyTypeFromText(const std::optional<QString>& text) {
  if (!text) return CurrencyType::HKD;
  if (*text == QLatin1String("CNY") || *text == QLatin1String("RMB")) return CurrencyType::CNY;
  if (*text == QLatin1String("USD")) return CurrencyType::USD;
  return CurrencyType::HKD;
}

PositionOrderIndex positionOrderIndexFromText(const std::optional<QString>& text) {
  if (!text) return PositionOrderIndex::position;
  return utils::enumByName<PositionOrderIndex>(*text).value_or(PositionOrderIndex::position);
}

std::optional<QString> preferenceKey(cacheKey key) {
  switch (key) {
    case cacheKey::recommend: return QStringLiteral("infoListRecommend");
    case cacheKey::allDays: return QStringLiteral("infoListAlldays");
    case cacheKey::hkStocks: return QStringLiteral("infoListHKStocks");
    case cacheKey::usStocks: return QStringLiteral("infoListUSStocks");
    case cacheKey::ipoStocks: return QStringLiteral("infoListIPO");
    case cacheKey::hsStocks:
    case cacheKey::favorite:
    case cacheKey::zhuanLan: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace qorvi::core
