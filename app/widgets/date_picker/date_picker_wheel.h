// One painted wheel of the date picker: items of a fixed extent, the centred
// one under the middle of the box, dragged or scrolled by the user and
// snapped to an item when let go. It reports the centred index as it changes
// under the user's hand; jumps made by the picker itself report nothing.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

namespace qorvi::ui {

class DatePickerWheel final : public QWidget {
  Q_OBJECT

public:
  using ItemText = std::function<QString(int index)>;

  DatePickerWheel(int itemCount, qreal itemExtent, ItemText text, QWidget* parent = nullptr);

  [[nodiscard]] int itemCount() const { return _count; }
  // Keeps the centred item when it still exists, else the last one.
  void setItemCount(int count);
  [[nodiscard]] int selectedItem() const;
  [[nodiscard]] qreal offset() const { return _offset; }
  [[nodiscard]] qreal itemExtent() const { return _extent; }
  void jumpToItem(int index);

  void setColors(const QColor& background, const QColor& text);
  void setTextFont(const QFont& font);

  // Where item i's box is now, in this widget.
  [[nodiscard]] QRectF itemRect(int index) const;

Q_SIGNALS:
  void selectedItemChanged(int index);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  void scrollTo(qreal offset);
  void snap();
  [[nodiscard]] qreal maxOffset() const { return _count > 0 ? (_count - 1) * _extent : 0; }

  int _count;
  qreal _extent;
  ItemText _text;
  qreal _offset = 0;
  int _reported = 0;
  bool _dragging = false;
  qreal _lastY = 0;
  qreal _wheelRemainder = 0;
  QColor _background = Qt::white;
  QColor _textColor = Qt::black;
  QFont _font;
};

}  // namespace qorvi::ui
