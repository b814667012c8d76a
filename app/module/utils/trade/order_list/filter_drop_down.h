// The drop-down of an order list's filter strip: a panel at the top over a
// black veil that fills the rest; a tap on the veil closes it and keeps the
// page's filters. The page creates it with a new panel each time it opens.
#pragma once

#include <QWidget>
#include <functional>

namespace qorvi::module::trade::order_list {

class FilterDropDown final : public QWidget {
  Q_OBJECT

public:
  FilterDropDown(QWidget* panel, std::function<void()> onVeilTap, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* panel() const { return _panel; }
  [[nodiscard]] QRect veilRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

private:
  void placePanel();

  QWidget* _panel;
  std::function<void()> _onVeilTap;
};

}  // namespace qorvi::module::trade::order_list
