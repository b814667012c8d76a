// The configuration's texts (environment, card-click behaviour and share
// channel names) from the current catalogue: configuration sits below
// localisation, so the application's root installs these at start-up.
#pragma once

namespace qorvi::l10n {

void installConfigTexts();

}  // namespace qorvi::l10n
