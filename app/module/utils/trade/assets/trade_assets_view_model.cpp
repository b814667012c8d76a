#include "app/module/utils/trade/assets/trade_assets_view_model.h"

#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "async/spawn.h"

namespace qorvi::module::trade {

TradeAssetsViewModel::TradeAssetsViewModel(std::optional<core::CurrencyType> currency, providers::TradeManager* trade,
                                           providers::AccountManager* accounts, QObject* parent)
    : ViewModelNotifier(parent), _currency(currency), _trade(trade), _accounts(accounts) {
  async::spawn(this->trade().requestAccountMainAssets(_currency));
  _tradeConnection = this->trade().listen(this, [this] { notifyListeners(); });
  _accountConnection = this->accounts().listen(this, [this] { notifyListeners(); });
}

TradeAssetsViewModel::~TradeAssetsViewModel() { dispose(); }

void TradeAssetsViewModel::dispose() {
  QObject::disconnect(_tradeConnection);
  QObject::disconnect(_accountConnection);
  ViewModelNotifier::dispose();
}

providers::TradeManager& TradeAssetsViewModel::trade() const {
  return _trade ? *_trade : providers::TradeManager::shared();
}

providers::AccountManager& TradeAssetsViewModel::accounts() const {
  return _accounts ? *_accounts : providers::AccountManager::shared();
}

providers::TradeMainAssets TradeAssetsViewModel::mainAssetInfo() const {
  return trade().getCurrentAccountTradeInfo(_currency).mainAssets;
}

providers::AssetSnapshot TradeAssetsViewModel::currentAccountAssetInfo() const {
  return trade().getCurrentAccountAssetInfo(_currency);
}

bool TradeAssetsViewModel::isPrivateMode() const {
  const auto& account = accounts().account();
  return account && account->isPrivateMode;
}

QString TradeAssetsViewModel::accountNo() const {
  const auto& account = accounts().account();
  return account ? account->accountNo : QString();
}

bool TradeAssetsViewModel::isTradeAccountLogin() const { return accounts().isAccountLogin(); }

double TradeAssetsViewModel::todayProfit() const {
  const std::optional<double> live = currentAccountAssetInfo().todayProfit;
  return live ? *live : mainAssetInfo().todayProfit;
}

void TradeAssetsViewModel::switchCurrency(core::CurrencyType currency) {
  _currency = currency;
  async::spawn(trade().requestAccountMainAssets(_currency));
  notifyListeners();
}

void TradeAssetsViewModel::togglePrivateMode() { accounts().updatePrivateMode(!isPrivateMode()); }

}  // namespace qorvi::module::trade
