// The row of actions under an opened order: round buttons spread evenly, each
// a white glyph in a disc of the action's colour (the disabled colour while
// not enabled) over its title. A disabled button takes no taps. Painted; the
// row hit-tests its buttons.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::module::trade::order_list {

class OrderActionRow final : public QWidget {
  Q_OBJECT

public:
  struct Button {
    QString title;
    char32_t icon = 0;
    QColor color;
    bool enabled = true;
    std::function<void()> onTap;
  };

  explicit OrderActionRow(std::vector<Button> buttons, QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<Button>& buttons() const { return _buttons; }
  // The disc of button `index`.
  [[nodiscard]] QRectF circleRect(int index) const;
  [[nodiscard]] QRectF titleRect(int index) const;
  [[nodiscard]] int buttonAt(QPointF point) const;
  // The disc's colour now.
  [[nodiscard]] QColor circleColor(int index) const;
  // What a tap on button `index` does.
  void tap(int index);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QFont titleFont() const;
  [[nodiscard]] qreal slotWidth(int index) const;

  std::vector<Button> _buttons;
};

}  // namespace qorvi::module::trade::order_list
