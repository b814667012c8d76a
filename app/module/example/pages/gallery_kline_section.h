// The gallery's K-line charts on live data: day candles with moving averages
// and four panes, a Hong Kong one-day chart, a US one-day chart over every
// session, and an index's quote strip. Each follows the window's theme.
#pragma once

class QWidget;

namespace qorvi::module::example {

[[nodiscard]] QWidget* klineChartsSection();

}  // namespace qorvi::module::example
