// What every window's root needs around its pages: the shared preferences
// handed to the services that read them (locale, device information, theme,
// quote profile), the window's theme, and the overlay host that carries the
// popovers, toasts and the loading box above the navigator.
#pragma once

#include <QCoro/QCoroTask>

class QWidget;

namespace qorvi::overlay {
class OverlayHost;
}

namespace qorvi {

// Opens the preferences and gives them to the locale, device-information and
// profile services, then makes the window's theme (owned by `owner`). The main
// window resolves its start-up kind first; a sub-window restores the kind the
// main window saved. Without preferences everything runs on its defaults.
QCoro::Task<void> prepareWindowEnvironment(QWidget* owner, bool mainWindow);

// `content` (the window's navigator) inside a new overlay host with the
// loading layer installed and the shell's scroll behaviour; theme changes from
// other windows close its popovers.
overlay::OverlayHost* wrapInOverlayHost(QWidget* content, QWidget* parent);

}  // namespace qorvi
