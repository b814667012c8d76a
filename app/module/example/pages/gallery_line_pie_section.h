// The component gallery's line chart (a fund-flow day with cross-hair and
// time box) and ring pie (inflow and outflow rings with their labels), both
// recoloured with the theme.
#pragma once

class QWidget;

namespace qorvi::module::example {

[[nodiscard]] QWidget* linePieSection();

}  // namespace qorvi::module::example
