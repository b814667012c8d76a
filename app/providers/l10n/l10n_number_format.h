// The number formatters' unit words and locale country from the current
// catalogue and locale: the formatters sit below localisation, so the
// application's root installs these at start-up.
#pragma once

namespace qorvi::l10n {

void installNumberFormatL10n();

}  // namespace qorvi::l10n
