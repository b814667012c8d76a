// The two number helpers of the fund tables.
#pragma once

#include <QString>

namespace qorvi::providers {

namespace NumExtension {
// Decimals written in a number text: where the text holds digits, a point
// and digits, the length after the first point up to the next point or the
// end; otherwise 0 ("12.345" 3, "12" 0, "1.2.3" 1).
[[nodiscard]] int checkDecimal(const QString& text);
}  // namespace NumExtension

namespace DoubleExtension {
// Cut toward zero to `decimalCount` decimals, decimally: 0.29 stays 0.29 and
// 1.15 stays 1.15 (a product in doubles would cut them to 0.28 and 1.14). A
// negative count cuts to tens, hundreds, ...; a value that is not finite is
// returned as it is.
[[nodiscard]] double truncatedDecimal(double value, int decimalCount = 2);
}  // namespace DoubleExtension

}  // namespace qorvi::providers
