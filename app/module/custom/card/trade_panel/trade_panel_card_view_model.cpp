#include "app/module/custom/card/trade_panel/trade_panel_card_view_model.h"

#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/module/custom/card/card_info_support.h"
#include "ccview/cc_link_manager.h"
#include "utils/enum_support.h"

namespace qorvi::module::custom {

namespace {

// Per engine: every view model of the engine gets a name of its own.
int nextSerial() {
  static int serial = 0;
  return ++serial;
}

}  // namespace

TradePanelCardViewModel::TradePanelCardViewModel(ccview::CCCardConfig config)
    : BaseCardViewModel(std::move(config)),
      _actionId(kActionPrefix + this->config().id + QLatin1Char('_') + QString::number(nextSerial())) {
  setCurrencyType(data().currency());
  if (data().assetId.isEmpty()) data().assetId = defaultCardSymbol();
}

void TradePanelCardViewModel::setCurrencyType(core::CurrencyType currency) {
  _currencyType = currency;
  const std::string_view code = utils::enumName(currency);
  data().currencyType = QString::fromLatin1(code.data(), qsizetype(code.size()));
}

void TradePanelCardViewModel::changeAssetId(const QString& symbol) {
  if (symbol == data().assetId) return;
  data().assetId = symbol;
  pushConfig(false);
  notifyListeners();
}

void TradePanelCardViewModel::updateAssetId(QWidget* context, const QString& symbol) {
  changeAssetId(symbol);
  ccview::CCLinkManager::publishEvent(context, symbolEvent());
}

void TradePanelCardViewModel::switchCurrency(QWidget* context, core::CurrencyType currency) {
  setCurrencyType(currency);
  updateConfig(context, config());
  notifyListeners();
}

std::shared_ptr<const ccview::CCLinkSymbolEvent> TradePanelCardViewModel::symbolEvent() const {
  return std::make_shared<ccview::CCLinkSymbolEvent>(data().assetId);
}

QCoro::Task<void> TradePanelCardViewModel::refresh() {
  auto* app = controller::AppController::instance();
  const std::shared_ptr<controller::Action> action = app ? app->getAction(_actionId) : nullptr;
  if (!action) co_return;
  QCoro::Task<QVariant> reloading = action->invoke(QVariantMap{{QStringLiteral("assetId"), data().assetId}});
  (void)co_await std::move(reloading);
}

}  // namespace qorvi::module::custom
