// Rows of data cells as a compact table for orders or positions: amounts
// masked in private mode, an empty state, and for orders an action bar that
// opens under the tapped row. The selection follows the row's key (the order
// id for orders, else the first cell's key) across new data, so an action
// always acts on the order the user chose.
#pragma once

#include "app/module/utils/trade/table/small_table.h"
#include "app/module/utils/trade/table/table_items.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::theme {
class CustomColor;
}

namespace qorvi::ui {
class EmptyData;
}

namespace qorvi::module::trade {

class TradeListActionBar;

class TradeList final : public QWidget {
  Q_OBJECT

public:
  static constexpr qreal kRowHeight = 28;
  static constexpr qreal kActionBarHeight = 54;
  static constexpr qreal kActionBarDesignWidth = 800;
  static inline const QString kMask = QStringLiteral("* * * *");

  struct Params {
    std::vector<std::vector<TradeListItem>> tableData;
    std::vector<TradeListAction> actions;
    // The records of the rows, same order; empty for positions.
    std::vector<providers::TradeOrder> orderList;
    bool isPrivateMode = false;
    // The matching header table's position; it follows the rows.
    QPointer<TableScrollController> scrollController;
    std::function<void(const STableItem&)> onItemTap;
    QString emptyText;
  };

  explicit TradeList(Params params, QWidget* parent = nullptr);
  ~TradeList() override;

  // New rows; the actions keep the copy taken when the list was made.
  void setParams(Params params);
  // New cells for some rows of the same layout (same row count, cells and
  // widths): the rows that paint differently are laid out and repainted, the
  // others, the selection, the open bar and the scroll position stay. False,
  // with nothing changed, when a row's layout differs: the caller sets the
  // whole list again.
  bool updateRows(std::vector<std::pair<int, std::vector<TradeListItem>>> rows);

  [[nodiscard]] int selectedIndex() const { return _selectedIndex; }
  [[nodiscard]] std::optional<QString> selectedKey() const { return _selectedKey; }
  // The buttons for the selected row (the modify action is dropped for A-share
  // and grey-market orders); empty without a selection.
  [[nodiscard]] std::vector<TradeListAction> actionsByMarketType() const;
  [[nodiscard]] bool isActionEnabled(int index) const;
  // In this widget's coordinates; empty when the bar is closed.
  [[nodiscard]] QRectF actionButtonRect(int index) const;
  [[nodiscard]] QRectF actionBarRect() const;
  [[nodiscard]] SmallTable* table() const { return _table; }
  [[nodiscard]] bool isShowingEmpty() const;
  // Space kept under the rows: (6 - rows) × 20 for 5 rows or fewer, then 30.
  [[nodiscard]] static qreal bottomSpace(int rows);

  void tapRow(int row);
  void tapAction(int index);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] std::optional<QString> rowKey(int row) const;
  void rebuild();
  [[nodiscard]] std::vector<STableItem> buildRow(int row, const theme::CustomColor& colors) const;
  void placeActionBar();
  [[nodiscard]] qreal designScale() const;

  Params _params;
  std::vector<TradeListAction> _actions;
  int _selectedIndex = -1;
  std::optional<QString> _selectedKey;
  TableScrollController* _ownScroll;
  SmallTable* _table;
  TradeListActionBar* _bar;
  ui::EmptyData* _empty = nullptr;
  // Whether the table holds laid-out rows of the current theme.
  bool _built = false;
};

}  // namespace qorvi::module::trade
