// The component gallery's tables: the house data table, the fill-blank table,
// the big list-table, the simple grid, the header and cell elements and the
// change flashes, all on sample quotes.
#pragma once

class QWidget;

namespace qorvi::module::example {

[[nodiscard]] QWidget* tablesSection();

}  // namespace qorvi::module::example
