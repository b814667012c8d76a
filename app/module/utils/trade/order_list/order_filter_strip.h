// The strip of equal filter items above an order list: each item a title cut
// to a maximum width and an arrow, up while its panel is open. An item is
// drawn in the highlight colour while its panel is open or its filter is
// set. The strip paints its items and reports taps; the page decides.
#pragma once

#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>

namespace qorvi::module::trade::order_list {

class OrderFilterStrip final : public QWidget {
  Q_OBJECT

public:
  struct Item {
    QString title;
    bool active = false;
    bool open = false;

    friend bool operator==(const Item&, const Item&) = default;
  };

  OrderFilterStrip(qreal maxTitleWidth, std::function<void(int index)> onTap, QWidget* parent = nullptr);

  void setItems(QVector<Item> items);
  [[nodiscard]] const QVector<Item>& items() const { return _items; }
  [[nodiscard]] QRectF itemRect(int index) const;
  [[nodiscard]] int itemAt(QPointF point) const;
  // The title as drawn (cut with an ellipsis).
  [[nodiscard]] QString shownTitle(int index) const;
  [[nodiscard]] QRectF titleRect(int index) const;
  [[nodiscard]] QRectF arrowRect(int index) const;
  [[nodiscard]] QColor itemColor(int index) const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QFont titleFont() const;

  qreal _maxTitleWidth;
  std::function<void(int)> _onTap;
  QVector<Item> _items;
};

}  // namespace qorvi::module::trade::order_list
