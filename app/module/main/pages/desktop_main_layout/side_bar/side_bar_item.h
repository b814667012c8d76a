// An icon-only entry of the side bar's bottom group: a glyph of the
// application font centred in a 30 x 30 box, brighter under the pointer.
#pragma once

#include <QWidget>
#include <functional>

namespace qorvi::module::main {

class SideBarItem final : public QWidget {
  Q_OBJECT

public:
  SideBarItem(char32_t icon, std::function<void()> onTap, QWidget* parent = nullptr);

  [[nodiscard]] char32_t icon() const { return _icon; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  char32_t _icon;
  std::function<void()> _onTap;
  bool _hovered = false;
};

// The side bar's entry actions that open windows.
struct SideBarEntries final {
  SideBarEntries() = delete;
  // The online customer-service web window (700 x 730, "Customer"); a failure
  // to open it is logged, the click is still reported.
  static void openCustomerService();
  // The settings window on its general page (or the open one raised).
  static void openSettings();
};

}  // namespace qorvi::module::main
