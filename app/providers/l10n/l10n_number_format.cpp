#include "app/providers/l10n/l10n_number_format.h"

#include "app/core/utils/formatter/number_format_l10n.h"
#include "app/providers/l10n/l10n_provider.h"

namespace qorvi::l10n {

void installNumberFormatL10n() {
  core::NumberFormatL10n lookups;
  lookups.amountUnitTexts = [](const QWidget* context) {
    const L10n l10n = context ? L10n::of(context) : L10nHelper::l10n();
    return core::AmountUnitTexts{l10n.amountFormat_unit_money_ten_thousand(),
                                 l10n.amountFormat_unit_money_hundred_million(),
                                 l10n.amountFormat_unit_money_trillion()};
  };
  lookups.countryCode = [] { return L10nProvider::shared().locale().countryCode; };
  core::NumberFormatL10n::install(std::move(lookups));
}

}  // namespace qorvi::l10n
