// The mode switch on the login content's top-right corner: a white folded
// corner with the QR icon (to the QR login) or the screen-and-code icon (to
// the SMS form); a tap in its 50 × 56 area switches.
#pragma once

#include <QWidget>
#include <functional>

namespace qorvi::module::main {

class SwitchLoginBtn final : public QWidget {
  Q_OBJECT

public:
  // The glyphs of the application font; drawn as vector pictures here.
  static constexpr char32_t kToQrGlyph = 0xE6D0;
  static constexpr char32_t kToSmsGlyph = 0xE6CF;

  SwitchLoginBtn(char32_t icon, std::function<void()> onTap, QWidget* parent = nullptr);

  void setIcon(char32_t icon);
  [[nodiscard]] char32_t icon() const { return _icon; }
  [[nodiscard]] QRect tapRect() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  char32_t _icon;
  std::function<void()> _onTap;
};

}  // namespace qorvi::module::main
