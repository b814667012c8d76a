// The locale across windows: a language chosen in one window is posted as the
// window event "l10n_update" and applied by every other window. The window
// runtime below knows nothing of localisation; this binds the two in each
// engine (the application's root installs it before the window is set up).
#pragma once

namespace qorvi::l10n {

class L10nProvider;

class L10nWindowEvents final {
public:
  L10nWindowEvents() = delete;

  // Posts `provider`'s language changes to the other windows and applies
  // theirs to it.
  static void install(L10nProvider& provider);
  static void uninstall(L10nProvider& provider);
};

}  // namespace qorvi::l10n
