#include "app/providers/models/account_texts.h"

#include "app/providers/l10n/l10n.h"

namespace qorvi::providers {

std::optional<core::AccountType> accountTypeFromCode(const std::optional<QString>& code) {
  if (code == u"1") return core::AccountType::cash;
  if (code == u"2") return core::AccountType::margin;
  return std::nullopt;
}

std::optional<core::AccountProp> accountPropFromCode(const std::optional<QString>& code) {
  if (code == u"1") return core::AccountProp::normal;
  if (code == u"2") return core::AccountProp::global;
  return std::nullopt;
}

QString description(const l10n::L10n& l10n, std::optional<core::AccountType> type) {
  if (type == core::AccountType::cash) return l10n.account_type_description_cash();
  if (type == core::AccountType::margin) return l10n.account_type_description_margin();
  return l10n.account_type_description_account();
}

QString internationalDescription(const l10n::L10n& l10n, core::CurrencyType currency) {
  switch (currency) {
    case core::CurrencyType::USD: return l10n.accountFind_coin_dollar();
    case core::CurrencyType::HKD: return l10n.accountFind_coin_hk();
    case core::CurrencyType::CNY: return l10n.accountFind_coin_rmb();
  }
  return QString();
}

}  // namespace qorvi::providers
