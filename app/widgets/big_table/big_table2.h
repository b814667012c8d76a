// The large scrolling list-table of the quote-list and trade pages: a fixed
// header of sortable titles over rows built from maps of values, leading
// fixed columns that stay in place while the rest scrolls sideways (one
// offset for header and rows), zebra rows, pull-to-refresh (drag the body
// down past its top by the header's height and release) and load-more with
// their status rows, an optional footer item, and one row that can be
// expanded to show a widget under it. Painted by one GridView; only the
// expanded content, the footer and the empty or loading view are widgets.
//
// Its owner steers it through big_table::TableController (not the table
// package's TableController).
#pragma once

#include "app/core/enums/sort_order.h"
#include "app/widgets/big_table/big_table_column.h"
#include "clock/clock.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::frame {
class Ticker;
}
namespace qorvi::table {
class GridView;
}

namespace qorvi::big_table {

namespace detail {
class PullHeader;
class LoadFooter;
}  // namespace detail

class BigTable2;

class TableController final {
public:
  // The footer goes back to idle (also after "no more").
  void setLoadable();
  // Scrolls the list to its top, linearly in 300 ms.
  void animateTo();
  void setExpandRow(int index, bool expanded);
  [[nodiscard]] bool isAttached() const { return !_table.isNull(); }

private:
  friend class BigTable2;
  QPointer<BigTable2> _table;
};

class BigTable2 final : public QWidget {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kAnimateDuration{300};
  static constexpr std::chrono::milliseconds kCompletedHold{600};

  struct Options {
    std::vector<QVariantMap> data;
    // False: there is no more. Throws: loading failed.
    std::function<QCoro::Task<std::optional<bool>>()> onLoadMore;
    std::function<QCoro::Task<void>()> onRefresh;
    // None: as high as its content.
    std::optional<qreal> rowHeight;
    std::vector<TableColumn> columns;
    std::function<void(int column, core::Order order)> onSort;
    int sortColumn = -1;
    core::Order sortOrder = core::Order::NONE;
    std::function<QWidget*(const QVariantMap& row, int index)> expandedRowBuilder;
    std::function<QWidget*()> footerBuilder;
    // Backgrounds; none: zebra or contentBackground rows, and the header on
    // contentBackground with its bottom line.
    std::optional<QColor> rowDecoration;
    std::optional<QColor> headerDecoration;
    bool zebra = false;
    bool rowBottomLine = false;
    bool loading = false;
    TableController* controller = nullptr;
    std::function<void(const QVariantMap& row, int index)> onRowTap;
    // The security a row shows (flashes, live quotes of the rows in view).
    std::function<QString(const QVariantMap& row, int index)> rowIdentity;
  };

  explicit BigTable2(Options options, QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());
  ~BigTable2() override;

  // The owner rebuilds it with new data, sort state or loading flag.
  void setOptions(Options options);
  [[nodiscard]] const Options& options() const { return _o; }

  [[nodiscard]] table::GridView* view() const { return _view; }
  [[nodiscard]] detail::PullHeader* pullHeader() const { return _header; }
  [[nodiscard]] detail::LoadFooter* loadFooter() const { return _footer; }
  [[nodiscard]] QWidget* emptyView() const { return _emptyHost; }
  [[nodiscard]] QWidget* expandedWidget() const { return _expandedWidget; }
  [[nodiscard]] int expandedRow() const { return _expanded ? _expandedIndex : -1; }
  [[nodiscard]] bool isBusy() const { return _busy; }

  // What a pull released past the header's height, or a click on the idle
  // footer, does.
  void requestRefresh();
  void requestLoadMore();

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  class Model;
  friend class TableController;

  void apply();
  void rebuildFooter();
  void rebuildEmpty();
  void setExpandRow(int index, bool expanded);
  void animateTo();
  void setLoadable();
  void setPull(int pull);
  // The pull ends: refreshes when it reached `needed`, else springs back.
  void releasePull(int needed);
  void placeHeader();
  void holdCompleted();
  QCoro::Task<void> runRefresh();
  QCoro::Task<void> runLoadMore();

  Options _o;
  clock::Clock& _clock;
  std::unique_ptr<Model> _model;
  table::GridView* _view;
  detail::PullHeader* _header;
  detail::LoadFooter* _footer = nullptr;
  QWidget* _footerHost = nullptr;
  QWidget* _emptyHost = nullptr;
  QPointer<QWidget> _expandedWidget;
  int _expandedIndex = -1;
  bool _expanded = false;
  bool _busy = false;
  std::optional<qreal> _pullStart;
  // A touchpad scroll that began at the top pulls while it lasts.
  bool _touchPulling = false;
  int _pull = 0;
  bool _refreshShown = false;
  clock::Timer _completedTimer;
  std::unique_ptr<frame::Ticker> _animation;
  int _animateFrom = 0;
  qint64 _animateStart = 0;
};

}  // namespace qorvi::big_table
