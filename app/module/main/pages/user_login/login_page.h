// The login window's whole content, 704 × 428 with a 1-px grey border: on the
// left a picture with the window buttons (close hides, minimise), the proxy
// entry and the version; on the right the login content. The left part and
// the right part's top and bottom bands drag the window; a double click does
// nothing there.
#pragma once

#include <QWidget>
#include <functional>

namespace qorvi::state {
class ChangeNotifier;
}

namespace qorvi::module::main {

class LoginContentContainer;
class WindowButtons;

// The proxy settings as the login window shows them; the composition root
// fills it (the proxy module is not this module's to call).
struct LoginProxyEntry {
  std::function<bool()> isOn;
  std::function<void()> open;
  // Notifies when isOn may have changed.
  state::ChangeNotifier* changes = nullptr;
};
void setLoginProxyEntry(LoginProxyEntry entry);

class LoginPage final : public QWidget {
  Q_OBJECT

public:
  explicit LoginPage(QWidget* parent = nullptr);

  [[nodiscard]] LoginContentContainer* container() const { return _container; }
  [[nodiscard]] QString proxyText() const;
  [[nodiscard]] QRect proxyRect() const;
  [[nodiscard]] QWidget* windowButtons() const { return _buttons; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  LoginContentContainer* _container;
  QWidget* _buttons;
};

}  // namespace qorvi::module::main
