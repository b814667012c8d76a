// The 26 columns of the quote centre's warrant tables (the warrants centre
// and the warrants of one underlying): the eight quote cells that follow
// pushes, then the warrant's own fields read from the list record, which
// change only with the next fetch. A field a record does not carry shows "--".
#pragma once

#include "app/module/main/pages/quote/hk/hk_rank_list_base.h"
#include "app/quote/models/quote_model.h"
#include "json/json.h"

#include <vector>

namespace qorvi::module::main {

struct WarrantRow {
  Json item;
  quote::QuoteModelPtr quote;
};

using WarrantColumn = tables::DTColumnItemNew<WarrantRow>;

[[nodiscard]] std::vector<WarrantColumn> warrantColumns();

// A record's cell of one of the own columns (9 to 26) by its key.
[[nodiscard]] tables::TableItemData warrantRecordCell(const QString& key, const Json& item);

// The rows of a "/v3/warrant/list" answer ("list", absent as empty): entries
// that are not objects or have no text "symbol" are passed over.
[[nodiscard]] std::vector<WarrantRow> warrantRowsOf(const Json& payload);

}  // namespace qorvi::module::main
