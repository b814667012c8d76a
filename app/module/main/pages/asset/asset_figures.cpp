#include "app/module/main/pages/asset/asset_figures.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/providers/account_manager.h"
#include "app/providers/fund_manager/fund_manager.h"
#include "app/providers/models/account.h"
#include "app/providers/trade_manager.h"
#include "decimal/decimal.h"

namespace qorvi::module::main {

namespace {

const QString kNoAccount = QStringLiteral("— —");
const QString kHidden = QStringLiteral("* * * *");

core::DecimalFormatter moneyFormatter(core::NumberOmitMode mode, bool withSign) {
  core::DecimalFormatter::Options o;
  o.withGroup = true;
  o.withSymbol = withSign;
  o.omitMode = mode;
  return core::DecimalFormatter(o);
}

std::optional<Decimal> fundNumber(const std::optional<QString>& text) {
  if (!text) return Decimal();
  return Decimal::parse(QStringView(*text).trimmed());
}

}  // namespace

AssetFigures AssetFigures::current() {
  AssetFigures f;
  providers::AccountManager& accounts = providers::AccountManager::shared();
  const providers::AccountPtr& account = accounts.account();
  if (account) {
    f.currency = core::currencyTypeFromText(account->currencyType);
    f.margin = account->accountType == QStringLiteral("2");
    f.accountNo = account->accountNo;
  }
  f.signedIn = accounts.isAccountLogin();
  if (!f.signedIn) return f;
  providers::TradeManager& trade = providers::TradeManager::shared();
  // By reference: the positions and orders of the entry are not copied.
  const providers::TradeInfo& info = trade.getTradeInfoByAccountNo(f.accountNo, f.currency);
  f.mainAssets = info.mainAssets;
  f.secAssets = info.secAssets;
  f.subAssetsList = info.subAssetsList;
  f.subAssetsInterstList = info.subAssetsInterstList;
  f.assetRatioList = info.assetRatioList;
  f.live = trade.getCurrentAccountAssetInfo();
  f.fund = providers::FundManager::shared().fundMainAsset();
  return f;
}

providers::TradeInfo AssetFigures::moneyInfo() const {
  providers::TradeInfo info;
  info.subAssetsList = subAssetsList;
  info.subAssetsInterstList = subAssetsInterstList;
  return info;
}

FigureMask figureMask(bool signedIn, bool hidden) {
  if (!signedIn) return FigureMask::noAccount;
  return hidden ? FigureMask::hidden : FigureMask::shown;
}

QString maskedFigure(const QString& text, FigureMask mask) {
  switch (mask) {
    case FigureMask::noAccount:
      return kNoAccount;
    case FigureMask::hidden:
      return kHidden;
    case FigureMask::shown:
      break;
  }
  return text;
}

QString formatAmount(std::optional<double> value, core::NumberOmitMode mode, bool withSign) {
  // Cut from the shortest decimal text of the value, so 12.35 floors to
  // 12.35 and not to the 12.34 its binary form would give.
  if (value && mode != core::NumberOmitMode::round) {
    if (std::optional<Decimal> exact = Decimal::fromDouble(*value)) return moneyFormatter(mode, withSign).format(*exact);
  }
  return moneyFormatter(mode, withSign).format(value);
}

std::optional<QString> fundAmountText(const std::optional<QString>& text, bool cutTowardsZero) {
  const std::optional<Decimal> value = fundNumber(text);
  if (!value) return std::nullopt;
  core::NumberOmitMode mode = core::NumberOmitMode::floor;
  if (cutTowardsZero && value->isNegative()) mode = core::NumberOmitMode::ceil;
  return moneyFormatter(mode, false).format(*value);
}

int fundAmountSign(const std::optional<QString>& text) {
  const std::optional<Decimal> value = fundNumber(text);
  return value ? value->sign() : 0;
}

}  // namespace qorvi::module::main
