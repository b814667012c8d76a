// Each window's theme at start-up. The main window resolves its start-up kind
// before the root is built and makes its AppTheme with that kind as the
// default; a sub-window starts light and restores the choice the main window
// saved. Either way the AppTheme is offered to the whole window and applies
// the theme events of the other windows.
#pragma once

#include <QCoro/QCoroTask>
#include <memory>

namespace qorvi::storage {
class Preferences;
}

namespace qorvi::theme {

class AppTheme;
class SystemBrightness;
class ThemeType;

// Follow-system on: the desktop dark or light kind by the system's appearance;
// else the stored kind, else the desktop light kind. Becomes the engine's
// current kind (the "Theme" header) at once.
[[nodiscard]] QCoro::Task<const ThemeType*> resolveStartupThemeType(std::shared_ptr<storage::Preferences> preferences,
                                                                    std::shared_ptr<SystemBrightness> brightness);

// The window's AppTheme, offered by the root scope and listening to the
// window events. The caller owns it for the life of the window.
[[nodiscard]] std::unique_ptr<AppTheme> createMainWindowTheme(std::shared_ptr<storage::Preferences> preferences,
                                                              std::shared_ptr<SystemBrightness> brightness,
                                                              const ThemeType& startupType);
[[nodiscard]] std::unique_ptr<AppTheme> createSubWindowTheme(std::shared_ptr<storage::Preferences> preferences,
                                                             std::shared_ptr<SystemBrightness> brightness);

}  // namespace qorvi::theme
