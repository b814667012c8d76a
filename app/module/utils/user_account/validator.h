// Validation of mobile numbers by region. Each validator takes `pure` of its
// input and gives nothing when it is valid, the empty text when it is not
// (no input is not valid).
#pragma once

#include "app/providers/models/nation_code.h"

#include <QString>
#include <functional>
#include <optional>

namespace qorvi::module {

using PhoneValidator = std::function<std::optional<QString>(const std::optional<QString>&)>;

// Mainland mobile: "1", a digit 3 to 9, nine digits.
[[nodiscard]] std::optional<QString> cnPhoneValidator(const std::optional<QString>& text);
// Hong Kong: exactly eight digits.
[[nodiscard]] std::optional<QString> hkPhoneValidator(const std::optional<QString>& text);
// Any other region: 6 to 20 digits.
[[nodiscard]] std::optional<QString> intlPhoneValidator(const std::optional<QString>& text);

// "+852" the Hong Kong rule; no code or "+86" the mainland rule; others the
// international rule.
[[nodiscard]] PhoneValidator phoneValidatorByRegion(const std::optional<providers::NationCodeListElement>& region);

}  // namespace qorvi::module
