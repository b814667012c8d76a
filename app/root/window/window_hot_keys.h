// Every window's hot keys: the services its registry set-up reads (the
// user's saved bindings, showing and hiding the windows) and the hot-key
// scope around its pages, which starts the set-up and answers the actions
// that work in every window.
#pragma once

class QWidget;

namespace qorvi {

// Before the window's scope is built. The main window reads and saves the
// user's cache itself and shows or hides every window on the system-wide
// key; a sub-window reads the saved bindings through the main window.
void installHotKeyServices(bool mainWindow);

// `content` inside a new hot-key scope: the main window's registry for the
// user, or a sub-window's from the main window's saved list. The theme switch
// works here in every window; the signed-in shell adds its own actions.
QWidget* wrapInHotKeyScope(QWidget* content, QWidget* parent, bool mainWindow);

}  // namespace qorvi
