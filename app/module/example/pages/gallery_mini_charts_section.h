// The gallery's small charts: intraday sparklines of rising and falling
// securities with their previous-close line, and a gainers-and-losers tree map.
#pragma once

class QWidget;

namespace qorvi::module::example {

[[nodiscard]] QWidget* miniChartsSection();

}  // namespace qorvi::module::example
