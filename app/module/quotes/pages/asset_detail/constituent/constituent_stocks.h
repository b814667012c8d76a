// The constituents of an index or sector, the content of the detail page's
// "成分股" tab: the sort header pinned under the page's pinned sections while
// the page scrolls, then one painted list of rows (name and code, price,
// change rate) sorted on the server and loaded 30 at a time.
//
// It is a section of the page's sliver host: the page adds it to its body
// and calls loadData() as one of its loadable children. The page's load-more
// (AssetDetailLoadMoreBegin for the constituent tab on the quote event bus)
// asks for the next page; each load answers on that bus with the tab's
// Hidden / Initial / End / NoData events. Every reload that is not a
// load-more starts again from the first page. One request at a time: a call
// while one runs answers false and sends nothing.
//
// The rows in view (and ten either side) follow snapshot pushes through one
// registration; a push that moves a row's change flashes the row in the
// rise or fall colour.
#pragma once

#include "app/module/quotes/pages/asset_detail/constituent/stock_list_field.h"
#include "app/module/utils/quotes/utils/models.h"
#include "app/quote/models/quote_model.h"
#include "app/quote/socket/observer_hub.h"
#include "app/widgets/loading/loading_types.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "async/generation.h"
#include "clock/clock.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::table {
class GridView;
}
namespace qorvi::ui {
class CaptureController;
class CaptureDetector;
class VisibleQuoteSubscription;
}  // namespace qorvi::ui

namespace qorvi::module::quotes {

class StockListHeader;

// No meta-object of its own: the bus headers it needs are beyond moc.
class ConstituentStocks final : public ui::SliverSection {
public:
  static constexpr int kPageSize = 30;
  static constexpr int kHeaderCaptureIndex = 2001;
  static constexpr int kRowCaptureIndex = 4000;
  // A second tap on a row within this time is a double tap.
  static constexpr std::chrono::milliseconds kDoubleTapInterval{300};

  struct Options {
    // The page's controller: the header and rows are registered with it.
    ui::CaptureController* captureController = nullptr;
    // Drives the row flashes and the live-quote pacing; none: the system clock.
    clock::Clock* clock = nullptr;
  };

  struct LoadOptions {
    bool loadMore = false;
    bool resetData = false;
  };

  // The flash of a row: 0 → 1 from 0.2 of its course in 1.6 s, then back to 0
  // in 2 s; the colour's opacity is 0.2 of the eased value.
  static constexpr std::chrono::milliseconds kFlashDuration{3600};
  [[nodiscard]] static double flashOpacity(double progress);

  // Starts the first load and listens for load-more and quote resets.
  ConstituentStocks(QString symbol, Options options, QObject* parent = nullptr);
  ~ConstituentStocks() override;

  // The page's refresh: the first page with the current sort.
  QCoro::Task<bool> loadData();
  // One page; true when the request succeeded.
  QCoro::Task<bool> load(LoadOptions options);

  // Another index: the rows go and the list starts again at page 1.
  void setSymbol(const QString& symbol);
  [[nodiscard]] const QString& symbol() const { return _symbol; }

  [[nodiscard]] ui::LoadingState loadingState() const { return _state; }
  [[nodiscard]] bool hasMore() const { return _hasMore; }
  [[nodiscard]] int page() const { return _page; }
  [[nodiscard]] const std::vector<quote::QuoteModelPtr>& rows() const { return _rows; }
  // The sort of the next load (the header's).
  [[nodiscard]] StockListSort currentSort() const;

  [[nodiscard]] StockListHeader* header() const;
  [[nodiscard]] table::GridView* view() const;
  [[nodiscard]] ui::VisibleQuoteSubscription* subscription() const;
  // The empty, failure or loading box shown while there are no rows.
  [[nodiscard]] QWidget* placeholder() const;
  // Its picture and text ("" for the loading indicator).
  [[nodiscard]] QString placeholderImage() const;
  [[nodiscard]] QString placeholderText() const;
  // Where the row's flash stands: its kind and progress (0–1); none when idle.
  [[nodiscard]] std::optional<std::pair<ValueType, double>> flashOf(int row) const;

  // Row gestures as the view reports them.
  void tapRow(int row);
  void doubleTapRow(int row);
  void openMenu(int row, QPoint globalPos);

  [[nodiscard]] qreal extent(int width) override;
  void layout(QWidget* viewport, const ui::SliverConstraints& constraints) override;
  void detach() override;

private:
  class Model;
  class Placeholder;

  void build();
  void rebuild();
  void onSortChanged();
  void onPush(const QString& symbol, const quote::SnapshotModel* now, const quote::SnapshotModel* before);
  [[nodiscard]] int rowOf(const QString& symbol) const;
  [[nodiscard]] QWidget* contextWidget() const;

  QString _symbol;
  Options _options;
  clock::Clock& _clock;
  ui::LoadingState _state = ui::LoadingState::idle;
  bool _hasMore = true;
  int _page = 1;
  std::vector<quote::QuoteModelPtr> _rows;
  QHash<QString, int> _rowOf;
  // The flash colour of each row that moved last, by symbol.
  QHash<QString, ValueType> _flashKind;
  // A new symbol drops the answer of the request in flight.
  async::Generation _loads;

  std::unique_ptr<Model> _model;
  QPointer<StockListHeader> _header;
  QPointer<ui::CaptureDetector> _headerBox;
  QPointer<table::GridView> _view;
  QPointer<ui::CaptureDetector> _rowsBox;
  QPointer<Placeholder> _placeholder;
  QPointer<ui::VisibleQuoteSubscription> _subscription;
  streams::Subscription _loadMore;
  quote::ObserverToken _resetObserver;
};

}  // namespace qorvi::module::quotes
