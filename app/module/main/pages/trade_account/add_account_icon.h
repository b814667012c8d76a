// The add-account button of the account bar: the plus picture and "添加账户"
// in the highlight colour. Hidden, it takes no space and takes no click.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

namespace qorvi::module::main {

class AddAccountIcon final : public QWidget {
  Q_OBJECT

public:
  AddAccountIcon(bool visible, std::function<void()> onTap, QWidget* parent = nullptr);

  void setShown(bool visible) { setVisible(visible); }
  [[nodiscard]] QString text() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  std::function<void()> _onTap;
  bool _pressed = false;
};

}  // namespace qorvi::module::main
