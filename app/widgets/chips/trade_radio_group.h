// A row of radio items, each a mark and a label, one of them chosen: the
// filter rows of the trade cards and the proxy's on/off choice. The group
// keeps the chosen index from its creation on; only a click moves it, and a
// click on the item already chosen reports it again. An index outside the
// labels shows nothing chosen. The items are painted; the group owns the
// pointer.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

namespace qorvi::ui {

class TradeRadioGroup : public QWidget {
  Q_OBJECT

public:
  using OnChanged = std::function<void(int index, const QString& label)>;

  TradeRadioGroup(int selectedIndex, QStringList labels, OnChanged onChanged, QWidget* parent = nullptr);

  [[nodiscard]] int selectedIndex() const { return _selected; }
  [[nodiscard]] const QStringList& labels() const { return _labels; }
  // The whole clickable item, its mark and its label.
  [[nodiscard]] QRectF itemRect(int index) const;
  [[nodiscard]] QRectF markRect(int index) const;
  // The item under a point, -1 for none.
  [[nodiscard]] int hitTest(QPointF point) const;
  // Chooses item `index` as a click does.
  void choose(int index);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QFont labelFont() const;
  [[nodiscard]] qreal labelWidth(int index) const;

  int _selected;
  QStringList _labels;
  OnChanged _onChanged;
  int _pressed = -1;
};

}  // namespace qorvi::ui
