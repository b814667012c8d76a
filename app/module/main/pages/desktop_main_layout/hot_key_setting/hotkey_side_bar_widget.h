// The side bar's hot-key entry: the hot-key picture over its label, both in
// the hover colour under the pointer. A click opens the settings window on
// its hot-key page (or raises the open one as it is) and reports the side-bar
// click "setting".
#pragma once

#include <QWidget>

namespace qorvi::module::main {

class HotkeySideBarWidget final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kIcon = QStringLiteral("assets/images/kuaijiejian.svg");

  explicit HotkeySideBarWidget(QWidget* parent = nullptr);

  [[nodiscard]] bool isHovered() const { return _hovered; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  bool _hovered = false;
};

}  // namespace qorvi::module::main
