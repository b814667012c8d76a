// What the lower layers call up into, bound once per engine by the root before
// anything of the window runs: the configuration's localised texts, the number
// formatters' unit words and locale country, the locale across windows, the
// side bar that closes the open popover and the window's root navigator for
// dialogs shown from outside any navigator.
#pragma once

namespace qorvi {

void bindLayers();

}  // namespace qorvi
