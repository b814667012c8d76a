#include "app/module/quotes/pages/self_select/f10_type.h"

#include "app/providers/l10n/l10n.h"

namespace qorvi::module::quotes::F10TypeExtension {

QString localName(F10Type type, const QWidget* context) {
  const l10n::L10n& t = l10n::L10n::of(context);
  switch (type) {
    case F10Type::historyFundFlow:
      return t.quotes_assetDetail_history_money_flow();
    case F10Type::baseReport:
      return t.marketTab_base_statement();
    case F10Type::companyProfile:
      return t.quotes_profiles_company_profile();
    case F10Type::mainBrief:
      return t.quotes_profiles_brief_main_share();
    case F10Type::briefProfitPayout:
      return t.f10_brief_profit_payout();
    case F10Type::briefCompanyBuy:
      return t.f10_brief_company_buy();
    case F10Type::briefSplitJoint:
      return t.f10_brief_split_joint();
  }
  return {};
}

F10Type fromIndex(int index) { return index >= 0 && index < int(kAll.size()) ? kAll[std::size_t(index)] : F10Type::historyFundFlow; }

}  // namespace qorvi::module::quotes::F10TypeExtension
