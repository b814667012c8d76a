#include "app/module/custom/card/asset_detail/custom_asset_detail_card_view_model.h"

#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/models/account.h"
#include "app/providers/models/account_texts.h"
#include "app/providers/trade_manager.h"
#include "async/spawn.h"

namespace qorvi::module::custom {

CustomAssetDetailCardViewModel::CustomAssetDetailCardViewModel(ccview::CCCardConfig config)
    : BaseCardViewModel(std::move(config)) {
  requestMainAssets();
  _accountListener = providers::AccountManager::shared().listen(this, [this] { accountChanged(); });
  _tradeListener = providers::TradeManager::shared().listen(this, [this] { notifyListeners(); });
}

CustomAssetDetailCardViewModel::~CustomAssetDetailCardViewModel() = default;

void CustomAssetDetailCardViewModel::requestMainAssets() {
  async::spawn(providers::TradeManager::shared().requestAccountMainAssets(currencyType()));
}

void CustomAssetDetailCardViewModel::setCurrencyType(core::CurrencyType currency) {
  const bool changed = currency != currencyType();
  data().currency = currency;
  requestMainAssets();
  if (!changed) return;
  notifyListeners();
  saveData();
}

void CustomAssetDetailCardViewModel::setPrivateMode(bool on) {
  if (on == isPrivateMode()) return;
  data().isPrivateMode = on;
  notifyListeners();
  saveData();
}

bool CustomAssetDetailCardViewModel::isLoggedIn() const { return providers::AccountManager::shared().isAccountLogin(); }

bool CustomAssetDetailCardViewModel::isMarginAccount() const {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  return account && providers::accountTypeFromCode(account->accountType) == core::AccountType::margin;
}

QString CustomAssetDetailCardViewModel::accountNo() const {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  return account ? account->accountNo : QString();
}

providers::TradeInfo CustomAssetDetailCardViewModel::tradeInfo() const {
  if (!isLoggedIn()) return providers::TradeInfo::newEmpty();
  return providers::TradeManager::shared().getCurrentAccountTradeInfo(currencyType());
}

std::optional<double> CustomAssetDetailCardViewModel::liveSecMktValue() const {
  if (!isLoggedIn()) return std::nullopt;
  return providers::TradeManager::shared().getCurrentAccountAssetInfo(currencyType()).secMktValue;
}

QString CustomAssetDetailCardViewModel::accountTypeString(const QWidget* context) const {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  if (!account) return {};
  const l10n::L10n texts = context ? l10n::L10n::of(context) : l10n::L10n::load(QLocale());
  return startSubstring(providers::description(texts, providers::accountTypeFromCode(account->accountType)));
}

QString CustomAssetDetailCardViewModel::startSubstring(const QString& text) { return text.left(2); }

void CustomAssetDetailCardViewModel::accountChanged() {
  if (isLoggedIn()) requestMainAssets();
  notifyListeners();
}

QCoro::Task<void> CustomAssetDetailCardViewModel::refresh() {
  QPointer<CustomAssetDetailCardViewModel> self(this);
  QCoro::Task<bool> loading = providers::TradeManager::shared().requestAccountMainAssets(currencyType());
  (void)co_await std::move(loading);
  if (!self || self->isDisposedCard()) co_return;
  QCoro::Task<void> base = BaseCardViewModel::refresh();
  co_await std::move(base);
}

void CustomAssetDetailCardViewModel::dispose() {
  QObject::disconnect(_accountListener);
  QObject::disconnect(_tradeListener);
  BaseCardViewModel::dispose();
}

}  // namespace qorvi::module::custom
