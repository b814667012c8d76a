// Localised descriptions of an account's type and of a currency.
#pragma once

#include "app/core/enums/trade_enums.h"

#include <QString>
#include <optional>

namespace qorvi::l10n {
class L10n;
}

namespace qorvi::providers {

// "1" cash, "2" margin, anything else none.
[[nodiscard]] std::optional<core::AccountType> accountTypeFromCode(const std::optional<QString>& code);
// "1" normal, "2" global, anything else none.
[[nodiscard]] std::optional<core::AccountProp> accountPropFromCode(const std::optional<QString>& code);

// Cash, margin, or the plain securities account when the type is unknown.
[[nodiscard]] QString description(const l10n::L10n& l10n, std::optional<core::AccountType> type);
// The currency's name on the asset screens.
[[nodiscard]] QString internationalDescription(const l10n::L10n& l10n, core::CurrencyType currency);

}  // namespace qorvi::providers
