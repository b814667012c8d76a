// The base of the view model behind every desktop data table: the columns, the
// rows, the current and default sort, paging, the selected row that follows
// the page's security, taps, double taps, the row menu and the quote commands
// of the rows on screen. RankList (rank_list.h) draws it.
//
// TableBaseViewModelBase holds everything that does not depend on the row
// type, so the painted table and the export read any table through it;
// TableBaseViewModel<T> keeps the rows and the columns over T.
//
// Loads never overlap in effect: every first-page load, sort, filter or tab
// change takes a new generation ticket, and an answer is applied only while
// its ticket is current, so a slow answer of an older request never replaces
// the rows of a newer one. A load-more while a load of the table is out is
// dropped. A failed page keeps the rows shown and their page number, so the
// next page is the one after them (page 1 when none are shown).
//
// The most-derived class calls start() at the end of its constructor: it
// loads the first page (a base constructor cannot reach the subclass's load).
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/module/utils/tables/table/dt_column_item.h"
#include "app/module/utils/tables/table/rank_sort_info.h"
#include "app/widgets/menu/dt_menu_item.h"
#include "app/widgets/table/table_controller.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace qorvi::module::tables {

struct TableBaseOptions {
  int pageSize = 20;
  // The table starts with a row-number column ("sortNum").
  bool showIndex = true;
};

class TableBaseViewModelBase : public view_model::ViewModelNotifier, public table::TableController {
  Q_OBJECT

public:
  using Options = TableBaseOptions;

  // What one page load asks for.
  struct PageRequest {
    int pageNum = 1;
    int pageSize = 20;
    RankSortInfo sortInfo;
    bool isAppend = false;
  };

  explicit TableBaseViewModelBase(RankSortInfo sortInfo, Options options = {}, QObject* parent = nullptr);
  ~TableBaseViewModelBase() override;

  // The table as the view and the export read it.
  [[nodiscard]] virtual int rowCount() const = 0;
  [[nodiscard]] virtual int columnCount() const = 0;
  [[nodiscard]] virtual const DTColumnItem& columnAt(int column) const = 0;
  [[nodiscard]] virtual TableItemData getItemData(BuildContext context, int column, int row) const = 0;
  // The security of a row; every table implements it.
  [[nodiscard]] virtual QString getItemSymbol(int row) const = 0;

  [[nodiscard]] bool showIndex() const { return _showIndex; }
  [[nodiscard]] int pageSize() const { return _pageSize; }
  [[nodiscard]] int pageNum() const { return _pageNum; }
  [[nodiscard]] bool hasMore() const { return _hasMore; }
  [[nodiscard]] const RankSortInfo& sortInfo() const { return _sortInfo; }
  [[nodiscard]] const RankSortInfo& defaultSortInfo() const { return _defaultSortInfo; }
  [[nodiscard]] const std::optional<QString>& selectSymbol() const { return _selectSymbol; }
  // Whether a load of this table is out.
  [[nodiscard]] bool isFetching() const { return _fetchOut; }

  // The first page (isAppend false) or the next one; completes when the page
  // is applied, superseded or failed.
  QCoro::Task<void> fetchList(bool isAppend = false);
  // Back to the first page.
  QCoro::Task<void> refresh();
  // A header click on a sortable column; tables with local rows override it.
  virtual QCoro::Task<void> sort(QString field);
  // The sort mark a header shows; tables whose sort lives elsewhere override it.
  [[nodiscard]] virtual std::optional<RankSortInfo> getSortInfoByField(const QString& field) const;
  // The page's selected security changed.
  void onSelectSymbolChange(const QString& symbol);

  virtual void onItemTap(BuildContext context, int index);
  // A tap on one cell; tables that act by column override it.
  virtual void onCellTap(BuildContext context, int index, int column) {
    (void)column;
    onItemTap(context, index);
  }
  virtual void onItemDoubleTap(BuildContext context, int index);
  [[nodiscard]] virtual std::vector<menu::DTMenuItem> getMenuData(BuildContext context, int index);
  [[nodiscard]] virtual std::vector<core::MessageReqCmd> subscribeCommands() const;
  [[nodiscard]] virtual int pinColumnCount() const { return _showIndex ? 3 : 2; }
  // A quote push for the security of a row on screen: the row repaints with
  // the next frame. Tables whose rows hold figures made from quotes remake
  // that row's figures first.
  virtual void onRowQuoteChanged(int row) { updateRowByIndex(row); }

  // Writes what the table shows to an xlsx file the user places
  // (table_export.h); completes when written, cancelled or failed.
  QCoro::Task<void> exportTableToExcel(BuildContext context, QHash<QString, double> columnWidths, QString fileName,
                                       QStringList excludeColumns = {});

  // TableController: the table's calls.
  void loadMore() override;
  void nextRow(QWidget* context, int index) override { onItemTap(context, index); }
  void previousRow(QWidget* context, int index) override { onItemTap(context, index); }

Q_SIGNALS:
  // The rows were replaced or extended (also on the first page).
  void rowsChanged();
  // One row's data changed in place.
  void rowChanged(int row);

protected:
  // Loads the first page; the most-derived constructor calls it last.
  void start();

  // The subclass's load of one page: yields the step that puts its rows in
  // place (only called while the request is current), or nothing on failure.
  using ApplyPage = std::function<void()>;
  virtual QCoro::Task<ApplyPage> loadPage(PageRequest request) = 0;

  void setHasMore(bool more) { _hasMore = more; }
  void setSortInfo(RankSortInfo info) { _sortInfo = std::move(info); }
  // A header click on `field` for tables sorted locally: the same field steps
  // none → descending → ascending → none, another field starts descending.
  [[nodiscard]] RankSortInfo nextSortInfo(const QString& field) const;
  // A new ticket for a change the subclass makes itself (a filter or a tab):
  // every answer in flight is superseded.
  [[nodiscard]] async::Generation::Ticket takeTicket();
  // Rows changed: repaint them and find the selected security again.
  void rowsReplaced();

  // Selects the row that shows selectSymbol, else none. Tables whose
  // selection is their own (a plate list) keep it instead.
  virtual void searchSelection();
  // The home page: the main window's side bar, or asked of the main window
  // from a sub-window.
  static void showHomePage();
  // Where a tap or a key sends the row's security (the quote centre when it
  // is provided above the table, else the current security).
  virtual void selectStock(BuildContext context, const QString& symbol, bool doubleTap);

private:
  bool _showIndex;
  int _pageSize;
  RankSortInfo _defaultSortInfo;
  RankSortInfo _sortInfo;
  int _pageNum = 1;
  bool _hasMore = true;
  std::optional<QString> _selectSymbol;
  async::Generation _generation;
  bool _fetchOut = false;
  std::uint64_t _fetchTicket = 0;
  bool _firstSelectionDone = false;
};

template <class T>
class TableBaseViewModel : public TableBaseViewModelBase {
public:
  using Column = DTColumnItemNew<T>;
  // The answer of one page: its rows and whether another page exists.
  struct Page {
    std::vector<T> rows;
    bool hasMore = false;
  };

  using TableBaseViewModelBase::TableBaseViewModelBase;

  [[nodiscard]] const std::vector<T>& rows() const { return _rows; }
  [[nodiscard]] const std::vector<Column>& columns() const { return _columns; }

  [[nodiscard]] int rowCount() const override { return static_cast<int>(_rows.size()); }
  [[nodiscard]] int columnCount() const override { return static_cast<int>(_columns.size()); }
  [[nodiscard]] const DTColumnItem& columnAt(int column) const override {
    return _columns[static_cast<std::size_t>(column)];
  }
  [[nodiscard]] TableItemData getItemData(BuildContext context, int column, int row) const override {
    const Column& c = _columns[static_cast<std::size_t>(column)];
    if (!c.cellBuilder || row < 0 || row >= rowCount()) return {};
    return c.cellBuilder(context, row, _rows[static_cast<std::size_t>(row)]);
  }

protected:
  // The subclass's request of one page; none when it failed.
  virtual QCoro::Task<std::optional<Page>> requestPage(PageRequest request) = 0;

  void setColumns(std::vector<Column> columns) {
    _columns = std::move(columns);
    notifyListeners();
    Q_EMIT rowsChanged();
  }
  // Rows the subclass holds locally (sorted or filtered by itself).
  void setRows(std::vector<T> rows) {
    _rows = std::move(rows);
    rowsReplaced();
  }
  // One row changed in place (a push): only that row repaints.
  void replaceRow(int index, T row) {
    if (index < 0 || index >= rowCount()) return;
    _rows[static_cast<std::size_t>(index)] = std::move(row);
    updateRowByIndex(index);
    Q_EMIT rowChanged(index);
  }
  [[nodiscard]] std::vector<T>& mutableRows() { return _rows; }

  QCoro::Task<ApplyPage> loadPage(PageRequest request) override {
    QPointer<TableBaseViewModelBase> self(this);
    QCoro::Task<std::optional<Page>> asked = requestPage(request);
    std::optional<Page> page = co_await std::move(asked);
    if (!self || !page) co_return ApplyPage();
    auto shared = std::make_shared<Page>(std::move(*page));
    co_return [this, shared, append = request.isAppend] {
      if (append) {
        _rows.insert(_rows.end(), std::make_move_iterator(shared->rows.begin()),
                     std::make_move_iterator(shared->rows.end()));
      } else {
        _rows = std::move(shared->rows);
      }
      setHasMore(shared->hasMore);
    };
  }

private:
  std::vector<Column> _columns;
  std::vector<T> _rows;
};

}  // namespace qorvi::module::tables
