// The gallery's market-tab pieces: the mixed bar-line chart of daily net
// inflows under an index line, and the rise/fall distribution card as the
// Hong Kong tab (suspension footnote) and the mainland pages (limit levels)
// show it.
#pragma once

class QWidget;

namespace qorvi::module::example {

[[nodiscard]] QWidget* marketSection();

}  // namespace qorvi::module::example
