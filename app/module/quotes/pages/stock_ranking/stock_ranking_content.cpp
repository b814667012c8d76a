#include "app/module/quotes/pages/stock_ranking/stock_ranking_content.h"

#include "app/module/quotes/pages/stock_ranking/stock_ranking_tile.h"
#include "app/module/quotes/pages/widgets/us_list_cells.h"
#include "app/module/utils/base/page_return_watcher.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/http/fetcher/ranking_fetch_handler.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "app/widgets/table/table_elements.h"
#include "app_theme/app_theme.h"
#include "app_theme/us_list_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QEasingCurve>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace qorvi::module::quotes {

using quote::StockSortField;
using quote::StockSortType;

// The places, then the closing row when there is at least one place.
class StockRankingContent::Model final : public table::GridModel {
public:
  explicit Model(StockRankingContent& list) : _list(list) {}

  [[nodiscard]] int places() const { return static_cast<int>(_list._rows.size()); }
  [[nodiscard]] int rowCount() const override { return places() > 0 ? places() + 1 : 0; }

  void cell(int row, int column, table::GridCell& out) const override {
    if (row >= places()) return;
    const quote::QuoteModel* model = _list._rows[static_cast<std::size_t>(row)].get();
    const theme::AppTheme& theme = theme::AppTheme::of(_list._view);
    const theme::USListStyle s = theme::USListStyle::of(_list._view);
    if (column == 0) {
      out = table::GridCell::ofElement(std::make_shared<USListNameCell>(
          model ? QuoteModelExt::getDisplayName(*model, _list._view, false) : QStringLiteral("--"),
          model ? model->symbol : QString()));
      return;
    }
    const StockSortField field = StockRankingTile::fields()[static_cast<std::size_t>(column - 1)];
    const StockRankingTile::Cell c = StockRankingTile::cell(model, field, _list._options.phase, theme);
    out = usValueCell(c.text, c.color, StockRankingTile::widthOf(field), s);
  }

  void headerCell(int column, table::GridCell& out) const override {
    out = _list._header->cell(column, theme::USListStyle::of(_list._view));
  }

  [[nodiscard]] QString rowIdentity(int row) const override {
    if (row >= places()) return {};
    const quote::QuoteModelPtr& model = _list._rows[static_cast<std::size_t>(row)];
    return model ? model->symbol : QString();
  }

private:
  StockRankingContent& _list;
};

int StockRankingContent::pageSizeFor(std::optional<int> height) {
  const theme::USListStyle s;
  if (!height || *height <= 0) return kUnboundedPageSize;
  return 3 * static_cast<int>(std::ceil(*height / s.rowHeight));
}

std::optional<std::pair<int, int>> StockRankingContent::regionFor(int first, int last, int pageSize, int places) {
  if (pageSize <= 0) pageSize = kUnboundedPageSize;
  const int k = (places + pageSize - 1) / pageSize;
  const int lo = std::max(0, std::min(k, (first - 2 * pageSize) / pageSize));
  const int hi = std::max(0, std::min(k, (last + 2 * pageSize) / pageSize));
  if (hi < lo) return std::nullopt;
  return std::pair{lo, hi};
}

StockRankingContent::StockRankingContent(Options options, QWidget* parent, clock::Clock& clock)
    : QWidget(parent),
      _options(options),
      _clock(clock),
      _sortField(options.sortField.value_or(StockSortField::changeRate)),
      _sortType(options.sortType.value_or(StockSortType::desc)),
      _throttle(kRegionInterval, clock) {
  if (_options.pageSize <= 0) _options.pageSize = kUnboundedPageSize;
  _header = std::make_unique<StockRankingHeader>(_sortField, options.sortType,
                                                 [this](StockSortField f, StockSortType t) { sortBy(f, t); });
  _model = std::make_unique<Model>(*this);

  _view = new table::GridView(nullptr, clock);
  _view->setFrameShape(QFrame::NoFrame);
  std::vector<qreal> widths;
  for (const StockSortField field : StockRankingTile::fields()) widths.push_back(StockRankingTile::widthOf(field));
  Model* model = _model.get();
  const auto applySpec = [this, widths, model] {
    table::GridSpec spec = usListSpec(widths, this);
    spec.separatorUnder = [model](int row) { return row < model->places(); };
    spec.rowPainter = [this, model](QPainter& p, const QRectF& row, int index) {
      if (index < model->places()) return false;
      paintUSListNoMore(p, row, theme::USListStyle::of(this));
      return true;
    };
    _view->setSpec(std::move(spec));
    _view->reset();
  };
  applySpec();
  _view->setModel(_model.get());
  theme::AppTheme::watch(this, [applySpec](theme::AppTheme&) { applySpec(); });
  if (auto* membership = table::watchlistMembership()) {
    connect(membership, &table::WatchlistMembership::changed, this, [this] { _view->reset(); });
  }

  connect(_view, &table::GridView::visibleRangeChanged, this, [this] { noteVisibleRows(); });
  connect(_view, &table::GridView::verticalScrolled, this, [this] { noteVisibleRows(); });
  connect(_view, &table::GridView::tapped, this, [this](const table::GridHit& hit) {
    if (hit.area == table::GridHit::Area::header && hit.column > 0) {
      _header->tap(StockRankingTile::fields()[static_cast<std::size_t>(hit.column - 1)]);
    } else if (hit.isRow()) {
      tapRow(hit.row);
    }
  });

  _refresher = new ui::SmartRefresher(_view, new ui::QORVHeader, [this] { async::spawn(refresh()); }, clock, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_refresher);

  // The first page last stored for this list, before any answer.
  for (const quote::QuoteModelPtr& m : quote::USMarketFetchHandler::getUSStockRankListFromCache(
           _options.pageSize, _options.phase, _sortField, _sortType, _options.kind)) {
    _rows.push_back(m);
  }
  _view->reset();
  new PageReturnWatcher(this, [this] { async::spawn(loadData(false, 0)); });
  async::spawn(loadData(false, 0));
}

StockRankingContent::~StockRankingContent() {
  // The view reads the places until it goes.
  if (_view) _view->setModel(nullptr);
}

void StockRankingContent::setPageSize(int pageSize) {
  _options.pageSize = pageSize > 0 ? pageSize : kUnboundedPageSize;
}

QCoro::Task<std::pair<bool, bool>> StockRankingContent::loadData(bool force, int index) {
  if (index < 0 || (_inFlight.contains(index) && !force)) co_return std::pair{false, false};
  const async::Alive alive = async::guard(this);
  // The page of the sort shown now; a later sort supersedes it.
  const std::uint64_t sort = _sortGeneration.current();
  const StockSortField field = _sortField;
  const StockSortType type = _sortType;
  _inFlight.insert(index);
  QCoro::Task<bool> rights = providers::PermissionManager::shared().fetchPermission();
  (void)co_await std::move(rights);
  if (!alive || sort != _sortGeneration.current()) co_return std::pair{false, false};
  // The places the page covers are those of the size it was asked with.
  const int size = _options.pageSize;
  QCoro::Task<quote::QuoteResult<quote::RankPage>> task =
      quote::USMarketFetchHandler::getUSStockRankList(size, _options.kind, index + 1, _options.phase, field, type);
  const quote::QuoteResult<quote::RankPage> answer = co_await std::move(task);
  // An answer of an older sort changes nothing, not even the pages in flight
  // (they are the new sort's now).
  if (!alive || sort != _sortGeneration.current()) co_return std::pair{false, false};
  _inFlight.remove(index);
  if (answer.isFailure()) co_return std::pair{false, false};
  if (_placesOfOldSort) {
    // The first page of a new sort: what the old order put in the other places goes.
    std::fill(_rows.begin(), _rows.end(), nullptr);
    _placesOfOldSort = false;
  }
  co_return std::pair{true, applyPage(index, answer.success(), size)};
}

bool StockRankingContent::applyPage(int index, const quote::RankPage& page, std::optional<int> pageSize) {
  const int size = pageSize.value_or(_options.pageSize);
  // A hostile or broken total must not size the list: beyond the cap the list ends.
  const qint64 total = std::clamp<qint64>(page.total, 0, kMaxPlaces);
  if (static_cast<qint64>(_rows.size()) != total) {
    _rows.assign(static_cast<std::size_t>(total), nullptr);
  }
  // The page writes its own places only, never past the total.
  const qint64 from = static_cast<qint64>(index) * size;
  const qint64 count = std::min<qint64>({static_cast<qint64>(page.models.size()), size, total - from});
  for (qint64 i = 0; i < count; ++i) _rows[static_cast<std::size_t>(from + i)] = page.models[static_cast<std::size_t>(i)];
  _view->reset();
  return static_cast<qint64>(_rows.size()) >= total;
}

QCoro::Task<void> StockRankingContent::refresh() {
  const async::Alive alive = async::guard(this);
  _refresher->loadReset();
  const std::pair<bool, bool> result = co_await loadData(true, 0);
  if (!alive || !_refresher) co_return;
  if (result.first) {
    _refresher->refreshCompleted();
  } else {
    _refresher->refreshFailed();
  }
}

void StockRankingContent::noteVisibleRows() {
  const auto [first, last] = _view->visibleRange();
  const int places = _model->places();
  std::optional<std::pair<int, int>> full;
  if (first >= 0 && places > 0) {
    const qreal top = _view->bodyTop() - 0.5;
    const qreal bottom = _view->viewport()->height() + 0.5;
    int lo = first;
    int hi = std::min(last, places - 1);
    while (lo <= hi && _view->rowRect(lo).top() < top) ++lo;
    while (hi >= lo && _view->rowRect(hi).bottom() > bottom) --hi;
    if (lo <= hi) full = std::pair{lo, hi};
  }
  if (full != _visible) setVisibleRows(full);
}

void StockRankingContent::setVisibleRows(std::optional<std::pair<int, int>> rows) {
  _visible = rows;
  throttledRegion();
}

void StockRankingContent::throttledRegion() {
  if (_throttle.tryAcquire()) {
    requestRegionIfNeeded();
    return;
  }
  if (_trailing.active()) return;
  _trailing = _clock.singleShot(kRegionInterval, [this] {
    if (_throttle.tryAcquire()) requestRegionIfNeeded();
  });
}

void StockRankingContent::requestRegionIfNeeded() {
  if (!_visible) return;
  const auto region = regionFor(_visible->first, _visible->second, _options.pageSize, _model->places());
  if (!region) return;
  ++_regionLoads;
  for (int i = region->first; i <= region->second; ++i) async::spawn(loadData(false, i));
}

void StockRankingContent::sortBy(StockSortField field, StockSortType type) {
  _sortField = field;
  _sortType = type;
  // Every page in flight belongs to the old sort: page 1 of the new one is
  // always asked, and the old answers are dropped when they come.
  _sortGeneration.invalidate();
  _inFlight.clear();
  _placesOfOldSort = true;
  _view->reset();
  scrollToTop();
  async::spawn(loadData(false, 0));
}

void StockRankingContent::scrollToTop() {
  if (_toTop) _toTop->stop();
  auto* animation = new QVariantAnimation(this);
  animation->setDuration(250);
  animation->setEasingCurve(QEasingCurve::OutCubic);
  animation->setStartValue(_view->verticalOffset());
  animation->setEndValue(0);
  connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { _view->setVerticalOffset(v.toInt()); });
  _toTop = animation;
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QStringList StockRankingContent::loadedSymbols() const {
  QStringList symbols;
  for (const quote::QuoteModelPtr& m : _rows) {
    if (m) symbols.push_back(m->symbol);
  }
  return symbols;
}

void StockRankingContent::tapRow(int row) {
  if (row < 0 || row >= static_cast<int>(_rows.size()) || !_rows[static_cast<std::size_t>(row)]) return;
  openUSListDetail(_rows[static_cast<std::size_t>(row)]->symbol, core::AssetTargetType::stock, loadedSymbols());
}

}  // namespace qorvi::module::quotes
