// The whole content of the signed-in main window: the title strip across the
// top (the window's drag area; a double click maximises or restores), the
// side bar down the left, the page area and the bottom strip, each bar in a
// focus area, and a one-pixel border whose inner band resizes the window.
// The window is frameless, so the strip's left end holds the window buttons.
#pragma once

#include "app/module/main/pages/desktop_main_layout/window_chrome.h"

#include <QPoint>
#include <QWidget>
#include <array>

namespace qorvi::module::main {

class FocusArea;
class ResizeGrip;

class DesktopMainLayout final : public QWidget {
  Q_OBJECT

public:
  DesktopMainLayout(QWidget* titleBar, QWidget* sideBar, QWidget* body, QWidget* bottomBar, WindowChrome chrome,
                    QWidget* parent = nullptr);

  [[nodiscard]] QWidget* titleBar() const { return _titleBar; }
  [[nodiscard]] QWidget* sideBar() const { return _sideBar; }
  [[nodiscard]] QWidget* body() const { return _body; }
  [[nodiscard]] QWidget* bottomBar() const { return _bottomBar; }
  [[nodiscard]] QWidget* titleStrip() const { return _titleStrip; }
  [[nodiscard]] WindowButtons* windowButtons() const { return _buttons; }
  [[nodiscard]] QWidget* searchBoxSlot() const { return _searchSlot; }

  // Puts the title-bar search box into its slot of the title strip (the slot
  // then takes the pointer instead of passing it to the drag area). A box
  // already there is deleted.
  void setSearchBox(QWidget* box);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The first show runs the automatic upgrade check, once per layout.
  void showEvent(QShowEvent* event) override;

private:
  void placeGrips();

  QWidget* _titleBar;
  QWidget* _sideBar;
  QWidget* _body;
  QWidget* _bottomBar;
  QWidget* _titleStrip;
  QWidget* _searchSlot;
  WindowButtons* _buttons;
  std::array<ResizeGrip*, 8> _grips{};
  bool _upgradeChecked = false;
};

}  // namespace qorvi::module::main
