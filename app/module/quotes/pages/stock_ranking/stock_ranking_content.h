// One list of the US stock ranking. It behaves as one table of every ranked
// stock: the first answer's total gives one place per stock, places stay
// empty until their page arrives, and only the pages around the rows on
// screen (two pages either side) are loaded, at most once per 250 ms.
//
// A page is three screens of 50-high rows. A page answer writes only its own
// places; an answer with another total first empties every place. The total
// is trusted only up to kMaxPlaces: a larger one is treated as that many and
// the list ends there. Pulling down reloads the first page even while it is
// loading; a header tap sorts anew, scrolls to the top and reloads it; the
// return to the foreground or from a page above reloads it unless it is
// already loading.
#pragma once

#include "app/module/quotes/pages/stock_ranking/stock_ranking_header.h"
#include "app/core/utils/throttle.h"
#include "app/quote/http/fetcher/ranking_fetch_handler.h"
#include "app/quote/models/quote_model.h"
#include "async/generation.h"
#include "clock/clock.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QVariantAnimation;

namespace qorvi::table {
class GridView;
}
namespace qorvi::ui {
class SmartRefresher;
}

namespace qorvi::module::quotes {

class StockRankingContent final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kMaxPlaces = 20000;
  static constexpr int kUnboundedPageSize = 30;
  static constexpr std::chrono::milliseconds kRegionInterval{250};

  struct Options {
    std::optional<quote::USCompanyType> kind;
    std::optional<quote::StockSortField> sortField;
    std::optional<quote::StockSortType> sortType;
    // None: a list without phase (the China-concept list).
    std::optional<quote::USTradePhaseType> phase;
    int pageSize = kUnboundedPageSize;
  };

  // Three screens of 50-high rows; an unknown or zero height (a hidden tab)
  // counts as unbounded.
  [[nodiscard]] static int pageSizeFor(std::optional<int> height);
  // The page indexes to load for the rows `first`…`last` on screen: two
  // pages either side, clamped to [0, ceil(places / size)]; none when the
  // range is empty.
  [[nodiscard]] static std::optional<std::pair<int, int>> regionFor(int first, int last, int pageSize, int places);

  explicit StockRankingContent(Options options, QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());
  ~StockRankingContent() override;

  [[nodiscard]] const Options& options() const { return _options; }
  [[nodiscard]] int pageSize() const { return _options.pageSize; }
  void setPageSize(int pageSize);
  [[nodiscard]] quote::StockSortField sortField() const { return _sortField; }
  [[nodiscard]] quote::StockSortType sortType() const { return _sortType; }
  [[nodiscard]] const std::vector<quote::QuoteModelPtr>& rows() const { return _rows; }
  [[nodiscard]] const QSet<int>& pagesInFlight() const { return _inFlight; }
  [[nodiscard]] std::optional<std::pair<int, int>> visibleRows() const { return _visible; }
  [[nodiscard]] StockRankingHeader& header() { return *_header; }
  [[nodiscard]] table::GridView* view() const { return _view; }
  [[nodiscard]] ui::SmartRefresher* refresher() const { return _refresher; }
  // Region loads run so far (bench and tests).
  [[nodiscard]] int regionLoads() const { return _regionLoads; }

  // Page `index` (0-based): (loaded, all places known). Skipped while that
  // page is in flight unless forced.
  QCoro::Task<std::pair<bool, bool>> loadData(bool force = false, int index = 0);
  // An answer for page `index`: the places sized by its total, then its
  // own places written (pages of `pageSize`, else the list's); true when all
  // places are known.
  bool applyPage(int index, const quote::RankPage& page, std::optional<int> pageSize = std::nullopt);
  // The pull-down: page 0 forced; the refresher ends completed or failed.
  QCoro::Task<void> refresh();
  // The rows fully on screen changed (none: no row); the region load follows
  // through the throttle.
  void setVisibleRows(std::optional<std::pair<int, int>> rows);
  // Loads the pages around the rows on screen.
  void requestRegionIfNeeded();
  // The header's answer: the new sort, the list back at its top, page 0.
  void sortBy(quote::StockSortField field, quote::StockSortType type);
  // A tap on row `row`: a loaded place opens its detail page.
  void tapRow(int row);

private:
  class Model;

  void throttledRegion();
  void noteVisibleRows();
  void scrollToTop();
  [[nodiscard]] QStringList loadedSymbols() const;

  Options _options;
  clock::Clock& _clock;
  quote::StockSortField _sortField;
  quote::StockSortType _sortType;
  std::vector<quote::QuoteModelPtr> _rows;
  QSet<int> _inFlight;
  async::Generation _sortGeneration;
  // Until the first page of a new sort arrives the places show the old order.
  bool _placesOfOldSort = false;
  std::optional<std::pair<int, int>> _visible;
  core::Throttle _throttle;
  // A change dropped by the throttle runs once its interval is over, so the
  // rows a fast scroll stops on are loaded too.
  clock::Timer _trailing;
  int _regionLoads = 0;
  std::unique_ptr<StockRankingHeader> _header;
  std::unique_ptr<Model> _model;
  // Children of the list.
  table::GridView* _view = nullptr;
  ui::SmartRefresher* _refresher = nullptr;
  QPointer<QVariantAnimation> _toTop;
};

}  // namespace qorvi::module::quotes
