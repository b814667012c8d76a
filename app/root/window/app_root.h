// What every window's root needs around its pages: the shared preferences
// handed to the services that read them (locale, device information, theme,
// quote profile), the window's theme, the overlay host that carries the
// popovers, toasts and the loading box above the navigator, and the window's
// dynamic security names.
#pragma once

#include <QCoro/QCoroTask>
#include <memory>

class QObject;
class QWidget;

namespace qorvi::overlay {
class OverlayHost;
}
namespace qorvi::l10n {
class AssetNameProvider;
}
namespace qorvi::storage {
class Preferences;
}
namespace qorvi::theme {
class AppTheme;
}


namespace qorvi {

// Opens the preferences and gives them to the locale, device-information and
// profile services, then makes the window's theme (owned by `owner`). The main
// window resolves its start-up kind first; a sub-window restores the kind the
// main window saved. Without preferences everything runs on its defaults.
QCoro::Task<void> prepareWindowEnvironment(QWidget* owner, bool mainWindow);

// The preferences given to the locale, device-information and profile
// services (null: they run on their defaults).
void attachWindowPreferences(std::shared_ptr<storage::Preferences> preferences);

// The main window's start-up theme kind, resolved, made current and given to
// the window's AppTheme (owned by `owner`). The login page's always-light
// theme is made first, so that the window's theme ends as the engine's
// instance and its kind as the current one.
QCoro::Task<void> makeMainWindowTheme(QWidget* owner, std::shared_ptr<storage::Preferences> preferences);

// The login page's theme: the desktop light kind, whatever the user chose;
// null before the main window's theme is made.
[[nodiscard]] theme::AppTheme* loginPageTheme();

// `content` (the window's navigator) inside a new overlay host with the
// loading layer installed and the shell's scroll behaviour; theme changes from
// other windows close its popovers.
overlay::OverlayHost* wrapInOverlayHost(QWidget* content, QWidget* parent);

// The window's dynamic security names, owned by `owner` and mirrored between
// windows under "asset_names". The main window's keeps its names in the cache
// file and answers "cleanI18nGrayConfig"; a sub-window's pulls the main
// window's names.
l10n::AssetNameProvider* createAssetNameProvider(QObject* owner);

// The main window's security names, made on first use and owned by the
// window's view: the start-up starts their store, the root offers them.
l10n::AssetNameProvider* mainWindowAssetNameProvider();

}  // namespace qorvi
