// The text of a percentage value of the report charts (a year-on-year growth
// rate already in percent): two decimals, rounded, the sign shown, not
// multiplied by 100, then "%"; none gives "--".
#pragma once

#include <QString>
#include <optional>

namespace qorvi::module::finance {

[[nodiscard]] QString chartPercentLabel(std::optional<double> value);

}  // namespace qorvi::module::finance
