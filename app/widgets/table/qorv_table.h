// The house data table: an optional top border, the header, the 1-px line
// under it and the body rows, all painted by one GridView from a
// QorvTableConfig. Rows in view are bound to the controller (the screen's
// view model) so that one row can be repainted alone; the selected row is
// painted from the controller's selectIndex whenever it is painted. Up and
// Down move the selection when isSupportHotKey is on and the body has the
// focus (a press on the body takes it); other keys travel on.
#pragma once

#include "app/widgets/table/grid_view.h"
#include "app/widgets/table/qorv_table_config.h"

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

namespace qorvi::ui {
class MouseDetectorScrollBar;
}

namespace qorvi::table {

class TableController;
class TableLoadMoreContainer;

class QorvTable final : public QWidget {
  Q_OBJECT

public:
  QorvTable(QorvTableConfig config, TableController* controller = nullptr, QWidget* parent = nullptr,
            clock::Clock& clock = clock::defaultClock());
  ~QorvTable() override;

  // The owner's new configuration (at every data change).
  void setConfig(QorvTableConfig config);
  [[nodiscard]] const QorvTableConfig& config() const { return _config; }
  void setController(TableController* controller);
  // Rows the arrow keys may select (the data rows); -1: every row.
  void setSelectableRowCount(int count);

  // Brings the row into the body: to its top edge from above, its bottom edge
  // from below; at once.
  void scrollToRow(int index);

  [[nodiscard]] GridView* view() const { return _view; }
  [[nodiscard]] ui::MouseDetectorScrollBar* scrollBar() const { return _bar; }

Q_SIGNALS:
  void rowTapped(int row, int column);
  void rowDoubleTapped(int row, int column);
  void rowContextRequested(int row, int column, QPoint globalPos);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  class Model;
  class RowHandle;

  void applyConfig();
  bool handleKey(QKeyEvent* event);
  void nextRow();
  void previousRow();
  void visibleRangeChanged(int first, int last);
  void unbindAll();
  [[nodiscard]] int selectableRows() const;

  QorvTableConfig _config;
  // Null once the controller is gone.
  [[nodiscard]] TableController* controller() const { return _controllerLife.expired() ? nullptr : _controller; }

  TableController* _controller = nullptr;
  std::weak_ptr<void> _controllerLife;
  int _selectionListener = 0;
  int _selectable = -1;
  std::unique_ptr<Model> _model;
  GridView* _view;
  ui::MouseDetectorScrollBar* _bar;
  TableLoadMoreContainer* _loadMore;
  std::map<int, std::unique_ptr<RowHandle>> _bound;
  std::vector<std::unique_ptr<RowHandle>> _spare;
};

}  // namespace qorvi::table
