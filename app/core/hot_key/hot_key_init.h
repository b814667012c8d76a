// The root of every window's content for hot keys: sets up the window's
// registry when it appears (the main window for the signed-in user, a
// sub-window from the main window's saved list), answers the two actions
// that work in every window, and releases the registry when it goes (in the
// main window: at sign-out, when the login page replaces it).
#pragma once

#include <QWidget>
#include <functional>

namespace qorvi::hot_keys {
class HotKeyWidget;
}

namespace qorvi::core {

class HotKeyInit final : public QWidget {
  Q_OBJECT

public:
  // The two actions every window answers; the theme and the fast-trade
  // window belong to the application above this layer.
  struct Actions {
    std::function<void()> changeSkin;     // light <-> dark desktop theme, in every window
    std::function<void()> tradeFastPage;  // the fast-trade window
  };

  HotKeyInit(QWidget* child, bool inMainWindow, Actions actions, QWidget* parent = nullptr);
  ~HotKeyInit() override;

  [[nodiscard]] QWidget* child() const;

private:
  hot_keys::HotKeyWidget* _listener;
  Actions _actions;
};

}  // namespace qorvi::core
