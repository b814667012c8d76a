// The fund's name in the language of the current locale, as the fund tables
// and the stock filter show it.
#pragma once

#include "app/quote/fund/fund_model.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace qorvi::module {

class FundModelExtension final {
public:
  FundModelExtension() = delete;

  // "HK" → the traditional name, "US" → the English one, any other country
  // → the simplified one; "--" when that name is empty.
  [[nodiscard]] static QString fundNameI18n(const quote::FundModel& model);
  [[nodiscard]] static QString fundNameI18nFor(const quote::FundModel& model, const QString& countryCode);
  // The fund's record fetched (and cached) and its localised name; "" when
  // the service knows no such fund.
  static QCoro::Task<QString> fetchFundName(QString isin);
};

}  // namespace qorvi::module
