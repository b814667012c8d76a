// The older big table of two demonstration pages: fixed columns on the left,
// the rest scrolling sideways on the right, header titles (sortable ones show
// both arrows idle and ignore clicks), cells on `background` with padding
// 12 / 17, and each row as high as the tallest cell measured in it so far
// (heights only grow, so the two sides of a row stay level).
#pragma once

#include "app/widgets/big_table/big_table_column.h"
#include "clock/clock.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>

namespace qorvi::table {
class GridView;
}

namespace qorvi::big_table {

class BigTable final : public QWidget {
  Q_OBJECT

public:
  BigTable(std::vector<TableColumn> columns, std::vector<QVariantMap> data, QWidget* parent = nullptr,
           clock::Clock& clock = clock::defaultClock());
  ~BigTable() override;

  void setData(std::vector<QVariantMap> data);
  [[nodiscard]] table::GridView* view() const { return _view; }
  // Sum of the fixed columns' widths, of the others', and the first right column.
  [[nodiscard]] qreal leftWidth() const { return _leftWidth; }
  [[nodiscard]] qreal rightWidth() const { return _rightWidth; }
  [[nodiscard]] int firstRightColumn() const { return _firstRight; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  class Model;
  void measure(int first, int last);

  std::vector<TableColumn> _columns;
  std::vector<QVariantMap> _data;
  std::unique_ptr<Model> _model;
  table::GridView* _view;
  qreal _leftWidth = 0;
  qreal _rightWidth = 0;
  int _firstRight = 0;
};

}  // namespace qorvi::big_table
