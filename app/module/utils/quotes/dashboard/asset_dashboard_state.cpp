#include "app/module/utils/quotes/dashboard/asset_dashboard_state.h"

#include "app/module/utils/quotes/services/mid_end_quote_service.h"
#include "app/quote/cache/cache_manager.h"
#include "async/spawn.h"

namespace qorvi::module::quotes {

namespace {

using quote::AssetTargetType;
using quote::MarketType;
using F = QuoteSnapshotField;

std::vector<F> stockFields(MarketType market) {
  if (market == MarketType::sh || market == MarketType::sz) {
    return {F::open,     F::high,       F::amount,       F::preClose,          F::low,
            F::volume,   F::turnoverRate, F::totalMarketValue, F::limitUp,       F::week52High,
            F::totalShares, F::limitDown, F::week52Low,   F::circulationMarketValue, F::perTtm,
            F::dpsTtm,   F::circulationShares, F::perLyr, F::dividendRateTtm,  F::amplitude,
            F::pbr,      F::volumeRate,  F::ask,           F::avgPrice,          F::bidAskRate,
            F::bid,      F::lotSize};
  }
  std::vector<F> fields{F::open,        F::high,       F::amount,          F::preClose,   F::low,
                        F::volume,      F::turnoverRate, F::totalMarketValue, F::perTtm,   F::week52High,
                        F::totalShares, F::perLyr,     F::week52Low,       F::circulationMarketValue, F::pbr,
                        F::dpsTtm,      F::circulationShares, F::volumeRate, F::dividendRateTtm, F::amplitude,
                        F::bidAskRate,  F::avgPrice};
  if (market == MarketType::us) fields.push_back(F::entRate);
  fields.push_back(F::lotSize);
  return fields;
}

std::vector<F> indexFields(MarketType market) {
  if (market == MarketType::sh || market == MarketType::sz) {
    return {F::open, F::high, F::volume, F::preClose, F::low, F::amount, F::rise, F::flat, F::fall, F::amplitude};
  }
  std::vector<F> fields{F::open, F::high, F::amount, F::preClose, F::low,
                        F::avgPrice, F::rise, F::flat, F::fall, F::amplitude};
  if (market == MarketType::us) fields.push_back(F::volumeRate);
  return fields;
}

std::vector<F> warrantFields(const quote::QuoteModel& quote) {
  if (quote::QuoteModelCValue::isInline(quote)) {
    return {F::open,   F::high,          F::amount,          F::preClose,    F::low,
            F::volume, F::outstandingRate, F::upperStrikes,   F::moneynessInline, F::outstanding,
            F::lowerStrikes, F::effectiveGearing, F::delta,  F::iv,          F::gearingRate,
            F::premium, F::maturityDate,  F::lastTradingDate, F::lotSize};
  }
  if (quote::QuoteModelCValue::isCbbc(quote)) {
    return {F::open,    F::high,          F::amount,    F::preClose,      F::low,
            F::volume,  F::outstandingRate, F::premium, F::callLevel,     F::outstanding,
            F::entPrice, F::spotCallLevel, F::strike,   F::entRate,       F::gearingRate,
            F::breakeven, F::maturityDate, F::lastTradingDate, F::moneyness, F::lotSize};
  }
  return {F::open,     F::high,          F::amount,  F::preClose,     F::low,
          F::volume,   F::outstandingRate, F::premium, F::effectiveGearing, F::outstanding,
          F::entPrice, F::iv,            F::delta,   F::entRate,      F::gearingRate,
          F::strike,   F::maturityDate,  F::lastTradingDate, F::breakeven, F::lotSize};
}

std::vector<F> etfFields(MarketType market) {
  return {F::open,       F::high,      F::amount,     F::preClose,     F::low,
          F::volume,     F::turnoverRate, F::amplitude, F::totalAssetEtf, F::week52High,
          F::bidAskRate, market == MarketType::us ? F::circulationSharesETF : F::totalSharesEtf,
          F::week52Low,  F::volumeRate, F::premium,   F::underlying,   F::avgPrice,
          F::currency,   F::dividendRateTtm, F::lotSize};
}

}  // namespace

AssetDashboardState::AssetDashboardState(QString symbol, MarketType market, AssetTargetType targetType,
                                         QObject* parent)
    : QObject(parent), _symbol(std::move(symbol)), _market(market), _targetType(targetType) {}

std::vector<QuoteSnapshotField> AssetDashboardState::generateFields(AssetTargetType targetType, MarketType market,
                                                                    const quote::QuoteModel& quote) {
  switch (targetType) {
    case AssetTargetType::INDEX: return indexFields(market);
    case AssetTargetType::warrant: return warrantFields(quote);
    case AssetTargetType::plate:
      return {F::open, F::high, F::amount, F::preClose, F::low, F::volume, F::turnoverRate,
              F::totalMarketValue, F::circulationMarketValue, F::rise, F::flat, F::fall, F::perLyr};
    case AssetTargetType::etf:
    case AssetTargetType::bond: return etfFields(market);
    case AssetTargetType::stock:
    case AssetTargetType::etn:
    case AssetTargetType::bStock:
    case AssetTargetType::trust:
    case AssetTargetType::unknown: break;
  }
  return stockFields(market);
}

std::vector<quote::MessageReqCmd> AssetDashboardState::commands(AssetTargetType targetType) {
  using C = quote::MessageReqCmd;
  switch (targetType) {
    case AssetTargetType::warrant: return {C::subscribeSnapshot, C::subscribeWarrantQuote, C::subscribeStockStatus};
    case AssetTargetType::INDEX:
    case AssetTargetType::plate: return {C::subscribeIndexQuote, C::subscribeStockStatus};
    default: return {C::subscribeSnapshot, C::subscribeExtendSnapshot, C::subscribeStockStatus};
  }
}

void AssetDashboardState::start() {
  if (_grey) {
    generateItemModels();
    async::spawn(loadData());
    return;
  }
  _fields = generateFields(_targetType, _market, *quote::CacheManager::shared().getQuoteModel(_symbol));
  generateItemModels();
  async::spawn(loadData());
}

void AssetDashboardState::setExpanded(bool expanded) {
  if (_expanded == expanded) return;
  _expanded = expanded;
  Q_EMIT changed();
}

void AssetDashboardState::useGreyQuote(quote::QuoteModel model) {
  _grey = std::move(model);
  _fields = greyDashboardFields();
  generateItemModels();
  Q_EMIT changed();
}

void AssetDashboardState::generateItemModels() {
  const quote::QuoteModel* quote = _grey ? &*_grey : quote::CacheManager::shared().getQuoteModel(_symbol).get();
  _itemModels.resize(_fields.size());
  for (std::size_t i = 0; i < _fields.size(); ++i) {
    AssetDashboardItemModel& item = _itemModels[i];
    item.field = _fields[i];
    item.valueText.reset();
    item.valueType.reset();
    item.update(*quote, _targetType, _context.data());
  }
}

void AssetDashboardState::updateData(bool updateFields, bool updateItems) {
  if (updateFields && !_grey) {
    _fields = generateFields(_targetType, _market, *quote::CacheManager::shared().getQuoteModel(_symbol));
  }
  if (updateItems) generateItemModels();
  Q_EMIT changed();
}

QCoro::Task<bool> AssetDashboardState::loadData() {
  QPointer<AssetDashboardState> self(this);
  QCoro::Task<core::Result<QuoteInfo, core::CError>> fetch = MidEndQuoteService::fetchAssetInfo(_symbol);
  const auto result = co_await std::move(fetch);
  if (!self) co_return false;
  Q_EMIT self->changed();
  co_return result.isSuccess();
}

void AssetDashboardState::onPush(const quote::Dispatcher& push) {
  if (push.symbol.compare(_symbol, Qt::CaseInsensitive) != 0) return;
  if (push.cmd != quote::MessageRespCmd::stockStatus) generateItemModels();
  Q_EMIT changed();
}

}  // namespace qorvi::module::quotes
