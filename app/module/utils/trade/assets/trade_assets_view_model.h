// The asset summary's view model: the current trading account's main
// assets and live asset snapshot in one currency, its private-mode flag and
// whether it is signed in. Keeps no copy of the figures: every read goes to
// the trading state, and every change of the trading state or the accounts
// notifies.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/providers/trade_manager/trade_valuation.h"
#include "app/providers/trade_models/trade_assets.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QString>
#include <optional>

namespace qorvi::providers {
class AccountManager;
class TradeManager;
}  // namespace qorvi::providers

namespace qorvi::module::trade {

class TradeAssetsViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  // The engine's trading state and accounts unless others are given.
  explicit TradeAssetsViewModel(std::optional<core::CurrencyType> currency = std::nullopt,
                                providers::TradeManager* trade = nullptr, providers::AccountManager* accounts = nullptr,
                                QObject* parent = nullptr);
  ~TradeAssetsViewModel() override;

  // None: the account's main currency as the trading state applies it.
  [[nodiscard]] const std::optional<core::CurrencyType>& currencyType() const { return _currency; }
  [[nodiscard]] providers::TradeMainAssets mainAssetInfo() const;
  [[nodiscard]] providers::AssetSnapshot currentAccountAssetInfo() const;
  [[nodiscard]] bool isPrivateMode() const;
  [[nodiscard]] QString accountNo() const;
  [[nodiscard]] bool isTradeAccountLogin() const;
  // The snapshot's today's profit when the trading state computes it, else
  // the main assets' one.
  [[nodiscard]] double todayProfit() const;

  // Stores the currency, reloads the main assets in it and notifies.
  void switchCurrency(core::CurrencyType currency);
  void togglePrivateMode();

  void dispose();

private:
  [[nodiscard]] providers::TradeManager& trade() const;
  [[nodiscard]] providers::AccountManager& accounts() const;

  std::optional<core::CurrencyType> _currency;
  providers::TradeManager* _trade;
  providers::AccountManager* _accounts;
  QMetaObject::Connection _tradeConnection;
  QMetaObject::Connection _accountConnection;
};

}  // namespace qorvi::module::trade
