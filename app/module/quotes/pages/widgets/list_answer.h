// What the paged list requests of the quote list pages answer, and the small
// helpers their tables share.
//
// Every list keeps one generation: a page-1 load supersedes every load still
// in flight, and an answer that arrives superseded changes nothing. It comes
// back as a success marked `superseded`, so that the table that asked ends
// its refresh or load-more quietly instead of showing a failure.
#pragma once

#include "app/quote/http/quote_request.h"
#include "app/widgets/big_table/big_table2.h"
#include "json/json.h"

#include <QVariantMap>

namespace qorvi::module::quotes {

struct ListPage {
  Json rows = Json::array();
  bool hasNextPage = false;
  bool superseded = false;
};

using ListResult = quote::QuoteResult<ListPage>;

// Reads {"list", "hasNextPage"}: "list" must be a list (with `listMayBeAbsent`
// a missing one is empty) and "hasNextPage" a boolean; anything else throws,
// which the adapter reports as a data-parse failure.
[[nodiscard]] ListPage readListPage(const Json& payload, bool listMayBeAbsent = false);

// A further page merged into the rows shown: one row per "symbol" (a new
// row replaces the old one in its place, new symbols follow), then sorted by
// `sortField`.
[[nodiscard]] Json mergeRows(Json shown, const Json& page, bool descending, const QString& sortField);

// The rows a list shows once a page arrived: a further page merged in as
// mergeRows does, a first page in their place with the table back at its top
// and able to load more again.
[[nodiscard]] Json takeListPage(Json shown, const Json& page, bool loadMore, bool descending, const QString& sortField,
                                big_table::TableController& table);

// A row of an answer as the big table takes it.
[[nodiscard]] QVariantMap rowToVariantMap(const Json& row);
// The rows of a list; a member name is read once for the whole list. A row
// that is not an object gives an empty map, or none with `objectsOnly`.
[[nodiscard]] std::vector<QVariantMap> rowsToVariantMaps(const Json& rows, bool objectsOnly = false);

// The number under `key` of a row map; none when missing, not a number or NaN.
[[nodiscard]] std::optional<double> numberOf(const QVariant& value);

}  // namespace qorvi::module::quotes
