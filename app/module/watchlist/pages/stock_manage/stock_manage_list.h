// The reorderable rows of a watchlist editor over its view model: a tap ticks
// a row, the hovered row shows move-to-top (not on the first row), delete
// (when the owner offers it) and the drag handle; a long press anywhere on a
// row, or a press on the handle, drags it. Also the editors' empty view.
#pragma once

#include "app/module/watchlist/pages/widgets/list_row_pointer.h"
#include "app/widgets/reorderable_list/qorv_sliver_reorderable_list.h"
#include "app/widgets/status/widget_status.h"

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::module::watchlist {

class WatchStocksManageViewModel;

class StockManageList final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    // Run by a row's delete icon; no icon when unset.
    std::function<void(const QString& symbol)> onDelete;
  };

  StockManageList(WatchStocksManageViewModel* model, Options options, QWidget* parent = nullptr);

  [[nodiscard]] ui::QorvSliverReorderableList* list() const { return _list; }
  [[nodiscard]] int hoveredRow() const { return _hovered; }
  void setHoveredRow(int row);
  // Runs what a click at `local` (row coordinates) of `row` does.
  void tapRow(int row, QPointF local);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void sync();

  QPointer<WatchStocksManageViewModel> _model;
  Options _options;
  ui::QorvSliverReorderableList* _list = nullptr;
  int _hovered = -1;
  ListRowPointer _pointer{[this](int row) { setHoveredRow(row); }, [this](int row, QPointF at) { tapRow(row, at); }};
};

// The status container's load of an editor: the view model's first load, or
// empty once it went.
QCoro::Task<ui::WidgetStatusData> loadStockManage(QPointer<WatchStocksManageViewModel> model);

// Centred "empty" picture (80 high) over "暂无内容" (12 px).
class StockManageEmptyView final : public QWidget {
  Q_OBJECT

public:
  explicit StockManageEmptyView(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qorvi::module::watchlist
