// The short vertical line between two groups of choices in a table's bar.
#pragma once

#include <QWidget>

namespace qorvi::module::tables {

class FilterSeparator final : public QWidget {
public:
  // The room left of the line and right of it.
  FilterSeparator(qreal before, qreal after, QWidget* parent = nullptr);
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  qreal _before;
  qreal _after;
};

}  // namespace qorvi::module::tables
