// The root page of the signed-in main window: the desktop layout (title bar,
// side bar, page area, bottom bar) inside the type-to-search scope. It is the
// engine's global app context while it lives. It is never rebuilt on account
// changes: the bars that show accounts update themselves, and the pages keep
// their state.
#pragma once

#include <QWidget>

namespace qorvi::module::main {

class DesktopMainLayout;

class AppIndex final : public QWidget {
  Q_OBJECT

public:
  explicit AppIndex(QWidget* parent = nullptr);

  [[nodiscard]] DesktopMainLayout& layout() const { return *_layout; }

private:
  DesktopMainLayout* _layout;
};

}  // namespace qorvi::module::main
