#include "app/module/utils/tables/stock_select/fund_model_extension.h"

#include "app/providers/l10n/l10n_provider.h"

namespace qorvi::module {

QString FundModelExtension::fundNameI18n(const quote::FundModel& model) {
  return fundNameI18nFor(model, l10n::L10nProvider::shared().locale().countryCode);
}

QString FundModelExtension::fundNameI18nFor(const quote::FundModel& model, const QString& countryCode) {
  const QString& name = countryCode == u"HK" ? model.fundNameHant
                        : countryCode == u"US" ? model.fundNameUS
                                               : model.fundName;
  return name.isEmpty() ? QStringLiteral("--") : name;
}

}  // namespace qorvi::module
