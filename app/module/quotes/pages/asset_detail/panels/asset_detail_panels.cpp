#include "app/module/quotes/pages/asset_detail/panels/asset_detail_panels.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/providers/main_layout/main_layout_navigator.h"

namespace qorvi::module::quotes::AssetDetailPanels {

using core::AssetTargetType;
using core::MarketType;
using quote::QuoteModel;
namespace CValue = quote::QuoteModelCValue;

namespace {

bool named(const std::optional<QString>& symbol) { return symbol && !symbol->isEmpty(); }

}  // namespace

bool showABPrice(const QuoteModel& model) {
  const MarketType market = CValue::market(model);
  const quote::ABPremiumModel* record = model.abPremium.get();
  if (!record) return false;
  if ((market == MarketType::sh || market == MarketType::sz) && named(record->bsymbol)) return true;
  return CValue::stockType(model) == AssetTargetType::bStock && named(record->asymbol);
}

bool showADR(const QuoteModel& model) {
  const MarketType market = CValue::market(model);
  return (market == MarketType::hk || market == MarketType::us) && model.marketPremium &&
         named(model.marketPremium->usSymbol);
}

bool showMarketPremium(const QuoteModel& model) {
  const quote::MarketPremiumModel* record = model.marketPremium.get();
  if (!record) return false;
  switch (CValue::market(model)) {
    case MarketType::hk: return named(record->cnSymbol);
    case MarketType::sh:
    case MarketType::sz:
    case MarketType::us: return named(record->hkSymbol);
    default: return false;
  }
}

bool showConnectedDualCounter(const QuoteModel& model) {
  return CValue::isDualCounter(model) && !CValue::connectedDualCounter(model).isEmpty();
}

std::optional<QString> shownStockOwner(const QuoteModel& model) {
  if (!model.staticInfo || !named(model.staticInfo->stockOwner)) return std::nullopt;
  const QString owner = *model.staticInfo->stockOwner;
  static const QStringList kNeverShown{QStringLiteral("NDX.US"), QStringLiteral("DJI.US"), QStringLiteral("SPY.US"),
                                       QStringLiteral("SPX.US")};
  if (kNeverShown.contains(owner.toUpper())) return std::nullopt;
  return owner;
}

bool isShowIndustryInfo(const QuoteModel& model) {
  if (CValue::market(model) == MarketType::us) return true;
  return !CValue::isWarrant(model) && !CValue::isEtf(model) && !CValue::isBond(model);
}

bool showUSPreMarket(const QuoteModel& model) {
  return QuoteModelFieldDisplay::hasPreMarketLine(model) || QuoteModelFieldDisplay::hasAfterMarketLine(model);
}

void selectAsCurrent(const QString& symbol, std::optional<AssetTargetType> targetType) {
  main_layout::MainLayoutNavigator& navigator = main_layout::MainLayoutNavigator::shared();
  const bool home = navigator.activeBarKey() == kHomeBarKey;
  CurrentStockManager::instance().updateSelectedStock(symbol, {.positioning = !home, .targetType = targetType});
  if (!home) navigator.setActiveBarKey(kHomeBarKey);
}

void openLinkedAsset(const QString& symbol, AssetTargetType targetType, const SwitchAssetInPlace& switchInPlace) {
  if (main_layout::MainLayoutNavigator::shared().activeBarKey() == kHomeBarKey) {
    CurrentStockManager::instance().updateSelectedStock(symbol, {.targetType = targetType});
  } else if (switchInPlace) {
    switchInPlace(symbol, targetType);
  }
  (void)config::statistic::SelfSelectTabEvent::clickIndustryInfo().report();
}

}  // namespace qorvi::module::quotes::AssetDetailPanels
