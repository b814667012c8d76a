// The asset summary card's state: the current trading account's figures in
// the card's currency, masked or not. It keeps nothing of its own beyond the
// card data; the account and the figures are the app-wide managers'. It asks
// for the main assets once at creation, again when the account changes
// while signed in, on a currency change and on refresh, and repaints on
// every change of either manager.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/module/custom/base/base_card_view_model.h"
#include "app/module/custom/card/asset_detail/custom_asset_card_data.h"
#include "app/providers/trade_models/trade_info.h"

#include <QMetaObject>
#include <QString>

namespace qorvi::providers {
class AccountManager;
class TradeManager;
}  // namespace qorvi::providers

namespace qorvi::module::custom {

class CustomAssetDetailCardViewModel final : public BaseCardViewModel<CustomAssetCardData> {
  Q_OBJECT

public:
  explicit CustomAssetDetailCardViewModel(ccview::CCCardConfig config);
  ~CustomAssetDetailCardViewModel() override;

  [[nodiscard]] core::CurrencyType currencyType() const { return data().currency; }
  // Stores the currency, asks for the main assets in it and saves (a pick of
  // the shown currency only reloads).
  void setCurrencyType(core::CurrencyType currency);
  [[nodiscard]] bool isPrivateMode() const { return data().isPrivateMode; }
  void setPrivateMode(bool on);

  // The current account exists and is signed in for trading.
  [[nodiscard]] bool isLoggedIn() const;
  [[nodiscard]] bool isMarginAccount() const;
  // Empty without a current account.
  [[nodiscard]] QString accountNo() const;
  // The current account's figures in the card's currency; empty while signed out.
  [[nodiscard]] providers::TradeInfo tradeInfo() const;
  // The live securities value of the valuation, when it has one.
  [[nodiscard]] std::optional<double> liveSecMktValue() const;
  // The first two characters of the account type's description ("现金",
  // "孖展", "证券"); empty without a current account.
  [[nodiscard]] QString accountTypeString(const QWidget* context) const;
  [[nodiscard]] static QString startSubstring(const QString& text);

  // Signed in: the main assets again; always a repaint.
  void accountChanged();

  [[nodiscard]] QCoro::Task<void> refresh() override;
  void dispose() override;

private:
  void requestMainAssets();

  QMetaObject::Connection _accountListener;
  QMetaObject::Connection _tradeListener;
};

}  // namespace qorvi::module::custom
