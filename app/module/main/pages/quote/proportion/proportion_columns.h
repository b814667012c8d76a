// The cells of the industry and concept page's two tables, by field key: the
// plate table and the constituent table show the same quote figures of
// QuoteModel rows, coloured and sorted the same way; only their column lists
// and what sorts differ.
#pragma once

#include "app/module/utils/tables/table/table_base_view_model_extension.h"
#include "app/quote/models/quote_model.h"

#include <QString>

namespace qorvi::module::main::proportion_columns {

using Column = tables::DTColumnItemNew<quote::QuoteModelPtr>;

// The column of `field` with the table base's header, width and alignment
// unless `options` says otherwise.
[[nodiscard]] Column column(const QString& field, tables::TableBaseViewModelExtension::ColumnOptions options = {});

}  // namespace qorvi::module::main::proportion_columns
