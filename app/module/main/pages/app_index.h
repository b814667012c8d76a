// The root page of the signed-in main window: the desktop layout (title bar,
// side bar, page area, bottom bar) inside the type-to-search scope. It is the
// engine's global app context while it lives. It is never rebuilt on account
// changes: the bars that show accounts update themselves, and the pages keep
// their state.
#pragma once

#include "app/module/main/pages/desktop_main_layout/window_chrome.h"

#include <QWidget>

namespace qorvi::module::main {

class DesktopMainLayout;

class AppIndex final : public QWidget {
  Q_OBJECT

public:
  // On the engine's window frame.
  explicit AppIndex(QWidget* parent = nullptr);
  AppIndex(WindowChrome chrome, QWidget* parent);

  [[nodiscard]] DesktopMainLayout& layout() const { return *_layout; }

private:
  DesktopMainLayout* _layout;
};

}  // namespace qorvi::module::main
