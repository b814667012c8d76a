// Two steps every ranking and constituent list of the quote centre shares.
//
// cachedOrPlaceholder: a row holds the quote cache's own model of its symbol
// (made empty, carrying only the symbol, when the cache has none), so pushes
// and later fetches that update the cache show in the row without the list
// copying anything.
//
// refreshQuotesInBackground: after a page's rows are built, their snapshots
// are asked for once without holding up the page; the owner is notified when
// the answer is in the cache. Failures are ignored (the rows keep what they
// show), and nothing reaches an owner that was disposed or destroyed.
#pragma once

#include "app/quote/models/quote_model.h"

#include <QStringList>

namespace qorvi::state {
class ChangeNotifier;
}

namespace qorvi::module::main {

[[nodiscard]] quote::QuoteModelPtr cachedOrPlaceholder(const QString& symbol);

// Starts the refresh and returns at once; the owner's changed() follows the
// answer (nothing for an empty list).
void refreshQuotesInBackground(QStringList symbols, state::ChangeNotifier* owner);

}  // namespace qorvi::module::main
