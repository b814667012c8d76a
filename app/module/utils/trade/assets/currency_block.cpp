#include "app/module/utils/trade/assets/currency_block.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/providers/l10n/l10n.h"

#include <algorithm>

namespace qorvi::module::trade {

namespace {

QString money(const std::optional<double>& value) {
  core::DecimalFormatter::Options o;
  o.withGroup = true;
  return core::DecimalFormatter(o).format(value);
}

bool holdsNothing(const std::optional<double>& value) { return !value || *value == 0; }

}  // namespace

const QStringList& preferredCurrencies() {
  static const QStringList codes{QStringLiteral("HKD"), QStringLiteral("USD"), QStringLiteral("CNY")};
  return codes;
}

CurrencyInfo currencyInfo(const QString& code, const QWidget* context) {
  const l10n::L10n t = context ? l10n::L10n::of(context) : l10n::L10n::load(QLocale());
  const auto picture = [](const char* name) { return QStringLiteral("assets/images/%1.svg").arg(QLatin1String(name)); };
  if (code == u"CNY") return {t.accountFind_coin_rmb(), true, picture("renminbi")};
  if (code == u"HKD") return {t.accountFind_coin_hk(), true, picture("gangbi")};
  if (code == u"USD") return {t.accountFind_coin_dollar(), true, picture("meiyuan")};
  if (code == u"YEN") return {t.accountFind_coin_yen(), false, picture("riyuan")};
  if (code == u"AUD") return {t.accountFind_coin_australian(), false, picture("aoyuan")};
  if (code == u"CAD") return {t.accountFind_coin_canadian(), false, picture("jiayuan")};
  if (code == u"EUR") return {t.accountFind_coin_euro(), false, picture("ouyuan")};
  if (code == u"GNP") return {t.accountFind_coin_pound(), false, picture("yingbang")};
  if (code == u"SGD") return {t.accountFind_coin_singapore(), false, picture("xinjiapoyuan")};
  return {t.accountFind_coin_other(), false, {}};
}

std::vector<CurrencyBlock> buildCurrencyBlocks(const providers::TradeInfo& info, const QWidget* context) {
  const l10n::L10n t = context ? l10n::L10n::of(context) : l10n::L10n::load(QLocale());
  std::vector<CurrencyBlock> blocks;
  for (const providers::SubAssets& sub : info.subAssetsList) {
    if (holdsNothing(sub.ledgerBalance) && holdsNothing(sub.cashOnFlow)) continue;
    const QString code = sub.currency.value_or(QString());
    const CurrencyInfo ci = currencyInfo(code, context);
    CurrencyItem interest{t.tradeTab_interest(), CurrencyDisplayStatus::loading, {}};
    if (info.subAssetsInterstList) {
      std::optional<double> amount;
      const auto& list = *info.subAssetsInterstList;
      const auto found = std::find_if(list.begin(), list.end(), [&](const auto& i) { return i.ccy == code; });
      if (found != list.end()) amount = found->accruedInterest;
      // A debit in a home currency can be repaid from here.
      const bool owes = ci.preferred && amount && *amount < 0;
      interest.status = owes ? CurrencyDisplayStatus::showBtn : CurrencyDisplayStatus::none;
      interest.value = money(amount);
    }
    blocks.push_back({.title = ci.name + u' ' + code,
                      .code = code,
                      .iconPath = ci.iconPath,
                      .items = {{t.tradeTab_available_cash(), CurrencyDisplayStatus::none, money(sub.cashOnFlow)},
                                {t.tradeTab_frozen_cash(), CurrencyDisplayStatus::none, money(sub.cashOnHold)},
                                std::move(interest)}});
  }
  return _orderPrefer(std::move(blocks));
}

std::vector<CurrencyBlock> _orderPrefer(std::vector<CurrencyBlock> blocks, const QStringList& prefer) {
  std::stable_partition(blocks.begin(), blocks.end(), [&](const CurrencyBlock& b) {
    return std::any_of(prefer.begin(), prefer.end(), [&](const QString& code) { return b.title.contains(code); });
  });
  return blocks;
}

}  // namespace qorvi::module::trade
