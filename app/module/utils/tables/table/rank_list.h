// The desktop data table of a TableBaseViewModel: a header with sort marks, a
// frozen left part, hover and selection, arrow-key navigation, load-more on
// scrolling, live quotes for the rows on screen with a one-cell flash when a
// value changes, private-mode masking and the row menu on a right click.
//
// Everything is painted by one table::GridView (through QorvFillBlankTable,
// which fills the free space with blank rows); cells are values, never
// widgets. Live quotes: one VisibleQuoteSubscription for the rows in view
// (± 10) with the view model's commands; a push marks only its row dirty, and
// the view repaints dirty rows on the window's frame clock. Cells with
// action buttons (the order tables) paint them; a click on one runs it alone.
#pragma once

#include "app/module/utils/tables/table/table_item_data.h"
#include "app/widgets/table/grid_cell.h"
#include "clock/clock.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace qorvi::overlay {
class OverlayEntry;
}

namespace qorvi::table {
class GridView;
class QorvFillBlankTable;
struct QorvTableConfig;
}  // namespace qorvi::table

namespace qorvi::ui {
class VisibleQuoteSubscription;
}

namespace qorvi::theme {
struct Styles;
}

namespace qorvi::module::tables {

class TableBaseViewModelBase;
class SymbolChangeContainer;

class RankList final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kMask = QStringLiteral("* * * *");

  struct Options {
    // Every page passes true.
    bool needBorderRight = true;
    // The table takes Up and Down while it has the focus.
    bool isSupportHotKey = false;
    // The rows on screen ask for live quotes.
    bool subscribeVisibleRows = true;
  };

  RankList(TableBaseViewModelBase* viewModel, Options options, QWidget* parent = nullptr,
           clock::Clock& clock = clock::defaultClock());
  explicit RankList(TableBaseViewModelBase* viewModel, QWidget* parent = nullptr)
      : RankList(viewModel, Options{}, parent) {}
  ~RankList() override;

  [[nodiscard]] TableBaseViewModelBase* viewModel() const { return _viewModel; }
  [[nodiscard]] table::QorvFillBlankTable* table() const { return _table; }
  [[nodiscard]] table::GridView* view() const;
  [[nodiscard]] SymbolChangeContainer* symbolChange() const { return _symbolChange; }
  // Null unless the rows on screen ask for quotes.
  [[nodiscard]] ui::VisibleQuoteSubscription* subscription() const { return _subscription; }

  // What the table paints in a body cell and a header (tests read them).
  [[nodiscard]] table::GridCell bodyCell(int row, int column) const;
  [[nodiscard]] table::GridCell headerCell(int column) const;
  // The text shown for a cell's data: the mask, else the content.
  [[nodiscard]] static QString shownText(const TableItemData& data);

  // Where a cell's action button `index` is painted.
  [[nodiscard]] static QRectF chipRect(const QRectF& cell, int index, qreal padding, const theme::Styles& styles);

  // Rebuilds the configuration from the view model (columns, rows, sort).
  void rebuild();

private:
  [[nodiscard]] table::QorvTableConfig buildConfig() const;
  void onHeaderTap(int column);
  void openMenu(int row, QPoint globalPos);
  void hoverCell(int row, int column);
  void hidePopup();
  // One element for every cell that shows the same: the view repaints a cell
  // whose element is another, so a row rebuilt by a push repaints only the
  // cells that changed.
  [[nodiscard]] std::shared_ptr<const table::CellElement> sharedElement(
      const QString& key, const std::function<std::shared_ptr<const table::CellElement>()>& make) const;

  QPointer<TableBaseViewModelBase> _viewModel;
  Options _options;
  clock::Clock& _clock;
  table::QorvFillBlankTable* _table = nullptr;
  SymbolChangeContainer* _symbolChange = nullptr;
  ui::VisibleQuoteSubscription* _subscription = nullptr;
  std::shared_ptr<overlay::OverlayEntry> _popup;
  std::pair<int, int> _popupCell{-1, -1};
  // The last press, so a click on a cell's button is told from a row tap.
  table::GridHit _pressed;
  mutable QHash<QString, std::shared_ptr<const table::CellElement>> _elements;
};

}  // namespace qorvi::module::tables
