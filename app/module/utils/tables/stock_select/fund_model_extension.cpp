#include "app/module/utils/tables/stock_select/fund_model_extension.h"

#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/fund/fund_service.h"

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

QCoro::Task<QString> FundModelExtension::fetchFundName(QString isin) {
  QCoro::Task<quote::FundModels> fetching = quote::FundService::shared().fetchFundModel({isin});
  const quote::FundModels models = co_await std::move(fetching);
  co_return models.empty() || !models.front() ? QString() : fundNameI18n(*models.front());
}

}  // namespace qorvi::module
