// The filter panel of a list page over the upper three quarters of its table,
// with a black veil over the rest whose tap closes the panel.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>

namespace qorvi::module::quotes {

class FilterOverlay final {
public:
  // Shows `panel` (a child of the page) and the veil under it, placed over
  // `tableArea` before they show: laid out first at another size, the
  // panel's chip groups would grow to their height in view.
  void open(QWidget* panel, const QRect& tableArea, std::function<void()> onVeilTap);
  // Hides both; they are deleted once control returns to the event loop.
  void close();
  [[nodiscard]] bool isOpen() const { return !_panel.isNull(); }
  [[nodiscard]] QWidget* panel() const { return _panel; }
  [[nodiscard]] QWidget* veil() const { return _veil; }
  // Over `tableArea` and above the table.
  void place(const QRect& tableArea) const;

private:
  QPointer<QWidget> _panel;
  QPointer<QWidget> _veil;
};

}  // namespace qorvi::module::quotes
