#include "app/module/utils/market/hsg/widget/rank_table.h"

#include "app/core/controller/app_controller.h"
#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/stock_name_util.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/message/dispatcher.h"
#include "app/quote/models/snapshot_model.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/simple_table/simple_table.h"
#include "app/widgets/simple_table/simple_table_grid.h"
#include "app/widgets/status/status_placeholder.h"
#include "app/widgets/table/grid_view.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/fonts.h"
#include "app_theme/stock_connect_style.h"
#include "async/spawn.h"
#include "navigator/route.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace qorvi::module::market::hsg {

namespace {

using app_core::QORVLog;
using l10n::L10n;
using l10n::Msg;
using table::ColumnSortType;

constexpr int kPreviewRows = 10;

const theme::CustomColor& tablePalette(const QWidget* w) { return theme::AppTheme::of(w).color(); }

// Ascending by a number: the sign of the difference; a difference that is
// not a number counts as equal. Values that are not numbers are kept apart
// after the numbers so the order stays a strict weak one.
bool lessByValue(double a, double b) {
  const bool na = std::isnan(a), nb = std::isnan(b);
  if (na || nb) return !na && nb;
  const double d = a - b;
  return !std::isnan(d) && d < 0;
}

const core::AmountFormatter& amountFormat() {
  static const core::AmountFormatter f = core::AmountFormatter::turnover();
  return f;
}

const core::DecimalFormatter& shareFormat() {
  static const core::DecimalFormatter f(core::DecimalFormatter::Options{.floatDigits = 0, .withGroup = true});
  return f;
}

const core::DecimalFormatter& priceFormat() {
  static const core::DecimalFormatter f(core::DecimalFormatter::Options{.floatDigits = 2});
  return f;
}

table::GridCell numberCell(const QString& text, const QColor& color, const QWidget* context) {
  const theme::RankTableStyle s = theme::StockConnectStyles::of(context).rankTable;
  return table::GridCell::ofNumber(text, color, s.cellPixelSize, QMarginsF(0, 0, s.inset, 0), s.cellWeight);
}

// What each table says about its rows.
struct NetTurnoverTraits {
  using Row = NetTurnoverInRankBean;
  static double value(const Row& r, int column) { return column == 1 ? r.netTurnoverIn : r.netBuyingShares; }
  static bool less(const Row& a, const Row& b, int column) { return lessByValue(value(a, column), value(b, column)); }
  static table::GridCell cell(const Row& r, int column, const QWidget* ctx) {
    const theme::RankTableStyle s = theme::StockConnectStyles::of(ctx).rankTable;
    if (column == 0) return numberCell(shareFormat().format(r.netBuyingShares), s.primaryText, ctx);
    return numberCell(amountFormat().format(r.netTurnoverIn, ctx), s.netBuying, ctx);
  }
  static QString name(const Row& r, QWidget* ctx) { return NetTurnoverInRankBeanExt::getDisplayName(r, ctx); }
};

struct ShareholdingsTraits {
  using Row = ShareholdingsRankBean;
  static double value(const Row& r, int column) {
    switch (column) {
      case 1:
        return r.sharesIncreaseRatio;
      case 2:
        return r.sharesIncreaseAmount;
      case 3:
        return r.shareholdingsAmount;
      case 4:
        return r.shareholdings;
      case 5:
        return r.shareholdingsRatio;
      default:
        return r.sharesIncrease;
    }
  }
  static bool less(const Row& a, const Row& b, int column) { return lessByValue(value(a, column), value(b, column)); }
  static table::GridCell cell(const Row& r, int column, const QWidget* ctx) {
    const QColor c = theme::StockConnectStyles::of(ctx).rankTable.primaryText;
    switch (column) {
      case 0:
        return numberCell(shareFormat().format(r.sharesIncrease), c, ctx);
      case 1:
        return numberCell(core::PercentFormatter::percent().format(r.sharesIncreaseRatio), c, ctx);
      case 5:
        return numberCell(core::PercentFormatter::percent().format(r.shareholdingsRatio), c, ctx);
      default:
        return numberCell(amountFormat().format(value(r, column), ctx), c, ctx);
    }
  }
  static QString name(const Row& r, QWidget* ctx) { return ShareholdingsRankBeanExt::getDisplayName(r, ctx); }
};

struct TradedTraits {
  using Row = TradedRankBean;
  static bool less(const Row& a, const Row& b, int column) { return a.compare(b, column) < 0; }
  static table::GridCell cell(const Row& r, int column, const QWidget* ctx) {
    const double v = double(column == 1 ? r.turnover : column == 2 ? r.sellTurnover : r.buyTurnover);
    return numberCell(amountFormat().format(v, ctx), theme::StockConnectStyles::of(ctx).rankTable.primaryText, ctx);
  }
  static QString name(const Row& r, QWidget* ctx) { return TradedRankBeanExt::getDisplayName(r, ctx); }
};

struct ChangeRateTraits {
  using Row = ChangeRateRankBean;
  static std::optional<double> value(const Row& r, int column) {
    switch (column) {
      case 0:
        return r.last;
      case 1:
        return r.changeRate;
      case 2:
        return r.change;
      case 3:
        return r.amount;
      default:
        return std::nullopt;
    }
  }
  static bool less(const Row& a, const Row& b, int column) {
    const auto va = value(a, column), vb = value(b, column);
    if (!va || !vb) return false;  // any other column: all equal
    return lessByValue(*va, *vb);
  }
  static table::GridCell cell(const Row& r, int column, const QWidget* ctx) {
    const theme::CustomColor& c = tablePalette(ctx);
    switch (column) {
      case 0:
        return numberCell(priceFormat().format(r.last), c.raiseFall(r.change), ctx);
      case 1:
        return numberCell(core::PercentFormatter::changeRate().format(r.changeRate), c.raiseFall(r.changeRate), ctx);
      case 2:
        return numberCell(priceFormat().format(r.change), c.raiseFall(r.change), ctx);
      case 3:
        return numberCell(amountFormat().format(r.amount, ctx), c.primaryText, ctx);
      default:
        return numberCell(QStringLiteral("--"), c.primaryText, ctx);
    }
  }
  static QString name(const Row& r, QWidget* ctx) { return ChangeRateRankBeanExt::getDisplayName(r, ctx); }
};

template <class Traits>
class RankRows final : public RankRowsBase {
public:
  using Row = typename Traits::Row;
  RankRows(std::vector<Row> rows, bool sortLocally) : _given(std::move(rows)), _sortLocally(sortLocally) {
    _original = _given;
    _shown = _original;
  }
  [[nodiscard]] int size() const override { return int(_shown.size()); }
  [[nodiscard]] QString symbol(int row) const override { return at(row) ? at(row)->symbol : QString(); }
  [[nodiscard]] QString displayName(int row, QWidget* ctx) const override {
    return at(row) ? Traits::name(*at(row), ctx) : QString();
  }
  [[nodiscard]] table::GridCell cell(int column, int row, const QWidget* ctx) const override {
    // A list that shrank under a row still being built: an empty cell.
    return at(row) ? Traits::cell(*at(row), column, ctx) : table::GridCell();
  }
  void restore(int column, ColumnSortType state) override {
    _original = _given;
    if (_sortLocally && state != ColumnSortType::NONE) sortRows(_original, column, state);
    _shown = _original;
  }
  void sortShown(int column, ColumnSortType state) override {
    if (state == ColumnSortType::NONE) {
      _shown = _original;
      return;
    }
    sortRows(_shown, column, state);
  }
  bool applySnapshot(const QString& symbol, const quote::SnapshotModel& snapshot) override {
    if constexpr (std::is_same_v<Row, ChangeRateRankBean>) {
      bool lastChanged = false;
      for (auto* list : {&_given, &_original, &_shown}) {
        for (Row& r : *list) {
          if (r.symbol != symbol) continue;
          Row next = ChangeRateRankBeanExt::copy(r, snapshot);
          if (list == &_shown && next.last != r.last) lastChanged = true;
          r = std::move(next);
        }
      }
      return lastChanged;
    } else {
      (void)symbol;
      (void)snapshot;
      return false;
    }
  }
  [[nodiscard]] std::optional<double> last(int row) const override {
    if constexpr (std::is_same_v<Row, ChangeRateRankBean>) {
      if (at(row)) return at(row)->last;
    }
    (void)row;
    return std::nullopt;
  }
  [[nodiscard]] QStringList assetList() const override {
    QStringList out;
    out.reserve(qsizetype(_shown.size()));
    for (const Row& r : _shown) out << r.symbol;
    return out;
  }

private:
  [[nodiscard]] const Row* at(int row) const {
    return row >= 0 && row < int(_shown.size()) ? &_shown[std::size_t(row)] : nullptr;
  }
  static void sortRows(std::vector<Row>& rows, int column, ColumnSortType state) {
    std::stable_sort(rows.begin(), rows.end(), [column](const Row& a, const Row& b) { return Traits::less(a, b, column); });
    if (state == ColumnSortType::DESC) std::reverse(rows.begin(), rows.end());
  }

  std::vector<Row> _given;
  std::vector<Row> _original;
  std::vector<Row> _shown;
  bool _sortLocally;
};

// The footer band: "查看更多" (tappable) or "没有更多了".
class FooterBand final : public QWidget {
public:
  FooterBand(QString text, int pixelSize, qreal height, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), _text(std::move(text)), _pixelSize(pixelSize), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("rankTableFooter"));
    setFixedHeight(int(height));
    if (_onTap) setCursor(Qt::PointingHandCursor);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::RankTableStyle s = theme::StockConnectStyles::of(this).rankTable;
    QPainter p(this);
    p.setFont(theme::pcThemedFont(theme::TextStyle{.pixelSize = _pixelSize}).font(font()));
    p.setPen(s.footerText);
    p.drawText(rect(), Qt::AlignCenter, _text);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (_onTap && rect().contains(event->position().toPoint())) _onTap();
  }

private:
  QString _text;
  int _pixelSize;
  std::function<void()> _onTap;
};

ColumnSortType sortStateOf(int sortType) {
  return sortType == 0 ? ColumnSortType::ASC : sortType == 1 ? ColumnSortType::DESC : ColumnSortType::NONE;
}

RankTable::Options tableOptions(bool isPreview, QStringList titles, const QStringList& fields, QString sortField,
                                int sortType, RankSortCallback onSort, RankSortCallback checkMore,
                                std::function<void()> loadMore, bool noMore, bool supportSort) {
  RankTable::Options o;
  o.isPreview = isPreview;
  o.titles = std::move(titles);
  o.columnFields = fields;
  o.sortField = std::move(sortField);
  o.sortType = sortType;
  o.onSort = std::move(onSort);
  o.checkMore = std::move(checkMore);
  o.loadMore = std::move(loadMore);
  o.noMore = noMore;
  o.supportSort = supportSort;
  return o;
}

QString nameOf(const QString& symbol, const QString& name, QWidget* context) {
  return l10n::StockNameUtil::displayName(symbol, context, false).value_or(name);
}

}  // namespace

// ---- row accessors

QString NetTurnoverInRankBeanExt::getDisplayName(const NetTurnoverInRankBean& row, QWidget* context) {
  return nameOf(row.symbol, row.name, context);
}
QString ShareholdingsRankBeanExt::getDisplayName(const ShareholdingsRankBean& row, QWidget* context) {
  return nameOf(row.symbol, row.name, context);
}
QString TradedRankBeanExt::getDisplayName(const TradedRankBean& row, QWidget* context) {
  return nameOf(row.symbol, row.name, context);
}
QString ChangeRateRankBeanExt::getDisplayName(const ChangeRateRankBean& row, QWidget* context) {
  return nameOf(row.symbol, row.name, context);
}

std::optional<QString> ChangeRateRankBeanExt::attribute(int column) {
  static const QStringList fields = ChangeRateRankTable::columnFields();
  if (column < 0 || column >= fields.size()) return std::nullopt;
  return fields[column];
}

ChangeRateRankBean ChangeRateRankBeanExt::copy(const ChangeRateRankBean& row, const quote::SnapshotModel& snapshot) {
  ChangeRateRankBean next = row;
  if (snapshot.change) next.change = *snapshot.change;
  if (snapshot.changeRate) next.changeRate = *snapshot.changeRate;
  if (snapshot.last) next.last = *snapshot.last;
  return next;
}

// ---- the table

RankTable::RankTable(Options options, std::unique_ptr<RankRowsBase> rows, QWidget* parent)
    : QWidget(parent), _o(std::move(options)), _rows(std::move(rows)) {
  _sortIndex = sortColumnIndex();
  _sortState = sortStateOf(_o.sortType);
  _rows->restore(_sortIndex.value_or(0), _sortState);
  _table = new simple_table::SimpleTable({}, this);
  _empty = new ui::StatusPlaceholder(ui::StatusPlaceholderType::noData, this);
  _empty->hide();
  connect(_table, &simple_table::SimpleTable::rowTapped, this, [this](int row, int) { tapRow(row); });
  connect(_table->view(), &table::GridView::tapped, this, [this](const table::GridHit& hit) {
    if (hit.area != table::GridHit::Area::header) return;
    const int column = simple_table::detail::dataColumnOf(_table->options(), hit.column);
    if (column >= 0) tapHeader(column);
  });
  if (_o.liveQuotes) {
    ui::VisibleQuoteSubscription::Options live;
    live.types = {quote::MessageReqCmd::subscribeSnapshot};
    // Only rows wholly in view ask for quotes.
    live.identityOf = [this](int row) {
      const int body = row - 1;  // the grid's row 0 is the top inset
      return body >= 0 && body < rowCount() && rowFullyVisible(body) ? _rows->symbol(body) : QString();
    };
    live.rowCount = [this] { return rowCount() + 1; };
    live.onChanged = [this](const quote::Dispatcher& d) { onQuote(d.symbol); };
    _live = ui::VisibleQuoteSubscription::attach(_table->view(), std::move(live));
    connect(_table->view()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { refreshVisibility(); });
  }
  if (!_o.isPreview && _o.loadMore) {
    connect(_table->view()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
      const QScrollBar* bar = _table->view()->verticalScrollBar();
      if (value > bar->maximum() - theme::StockConnectStyles::of(this).rankTable.loadMoreDistance && _o.loadMore) {
        _o.loadMore();
      }
    });
  }
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { apply(); });
  apply();
}

RankTable::~RankTable() {
  if (_routeSubscribed) {
    if (auto* app = controller::AppController::instance()) app->appRouter().unsubscribe(this);
  }
}

int RankTable::sortColumnIndex() const {
  return _o.sortField.isEmpty() ? -1 : int(_o.columnFields.indexOf(_o.sortField));
}

std::optional<QString> RankTable::field(std::optional<int> index) const {
  if (!index || *index < 0 || *index >= _o.columnFields.size()) return std::nullopt;
  return _o.columnFields[*index];
}

std::optional<int> RankTable::wireSort() const {
  if (_sortState == ColumnSortType::ASC) return 0;
  if (_sortState == ColumnSortType::DESC) return 1;
  return std::nullopt;
}

int RankTable::rowCount() const { return _o.isPreview ? std::min(kPreviewRows, _rows->size()) : _rows->size(); }

int RankTable::columnCount() const { return _o.isPreview ? std::min<int>(2, int(_o.titles.size())) : int(_o.titles.size()); }

table::GridCell RankTable::cellAt(int column, int row) const { return _rows->cell(column, row, this); }

QString RankTable::footerText() const {
  if (_rows->size() == 0) return {};
  if (_o.isPreview) return L10n::text(Msg::other_view_more);
  return _o.noMore ? L10n::text(Msg::newsTab_no_more) : QString();
}

void RankTable::setRows(std::unique_ptr<RankRowsBase> rows) {
  _rows = std::move(rows);
  // The sort arrow stays; the new rows take the current sort.
  _rows->restore(_sortIndex.value_or(0), _sortState);
  apply();
  if (_live) _live->refresh();
}

void RankTable::setNoMore(bool noMore) {
  if (_o.noMore == noMore) return;
  _o.noMore = noMore;
  apply();
}

void RankTable::tapHeader(int column) {
  if (!_o.supportSort || column < 0 || column >= columnCount()) return;
  const ColumnSortType shown = _sortIndex == column ? _sortState : ColumnSortType::NONE;
  _sortIndex = column;
  _sortState = table::next(shown);
  if (_o.onSort) {
    _o.onSort(field(column), wireSort());
  } else {
    _rows->sortShown(column, _sortState);
  }
  apply();
  if (_live) _live->refresh();
}

void RankTable::tapRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  const QString symbol = _rows->symbol(row);
  const QStringList list = _rows->assetList();
  Q_EMIT rowOpened(symbol, list);
  auto* app = controller::AppController::instance();
  if (!app) return;
  QVariantMap arguments{{QStringLiteral("assetId"), symbol},
                        {QStringLiteral("marketType"), QVariant::fromValue(core::SymbolUtils::market(symbol))},
                        {QStringLiteral("assetList"), list},
                        {QStringLiteral("targetType"), QVariant::fromValue(trade_helper::getAssetTargetType(symbol))}};
  async::spawn(app->push(QStringLiteral("/quotes/asset_detail"), controller::RouteArguments(std::move(arguments))));
}

void RankTable::tapFooter() {
  if (_o.isPreview && _o.checkMore) _o.checkMore(field(_sortIndex), wireSort());
}

void RankTable::didPopNext() {
  if (!_o.loadMore) return;
  navigator::Route* route = navigator::Route::of(this);
  QORVLog::debug(QStringLiteral("**-didPopNext route: ") + (route ? route->settings().name : QString()));
  _o.loadMore();
}

bool RankTable::rowFullyVisible(int row) const {
  const QWidget* viewport = _table->view()->viewport();
  if (!viewport->isVisible()) return false;
  const QRectF r = _table->rowRect(row);
  const QRect seen = viewport->visibleRegion().boundingRect();
  // Wholly in view from top to bottom; a row cut at the side by a narrow
  // window still counts.
  return !seen.isEmpty() && r.top() + 0.5 >= seen.top() && r.bottom() - 0.5 <= seen.bottom() + 1 &&
         r.right() > seen.left() && r.left() < seen.right() + 1;
}

void RankTable::refreshVisibility() {
  if (_live) _live->refresh();
}

void RankTable::onQuote(const QString& symbol) {
  const auto snapshot = quote::CacheManager::shared().getSnapshot(symbol);
  if (!snapshot) return;
  const bool lastChanged = _rows->applySnapshot(symbol, *snapshot);
  const theme::CustomColor& c = tablePalette(this);
  table::FlashLook look;
  look.rise = c.raiseFall(1);
  look.fall = c.raiseFall(-1);
  for (int row = 0; row < rowCount(); ++row) {
    if (_rows->symbol(row) != symbol) continue;
    // The grid's body rows start after the top inset.
    if (lastChanged) _table->view()->noteValue(row + 1, 0, _rows->last(row), look);
  }
  _table->view()->reset();
}

void RankTable::watchScrolling() {
  if (_scrollWatched) return;
  _scrollWatched = true;
  // The rows' visibility also moves with every scroll area around the table.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
      connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { refreshVisibility(); });
    }
  }
}

void RankTable::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_live) {
    watchScrolling();
    // What is in view is known once the window has laid the table out.
    QTimer::singleShot(0, this, [this] { refreshVisibility(); });
  }
  if (_routeSubscribed) return;
  auto* app = controller::AppController::instance();
  navigator::Route* route = navigator::Route::of(this);
  if (app && route) {
    _routeSubscribed = true;
    app->appRouter().subscribe(this, route->shared_from_this());
  }
}

void RankTable::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _table->setGeometry(rect());
  apply();
  refreshVisibility();
}

void RankTable::apply() {
  const theme::RankTableStyle s = theme::StockConnectStyles::of(this).rankTable;
  const int rows = rowCount();
  const int columns = columnCount();
  simple_table::SimpleTable::Options o;
  o.horizontalScroll = !_o.isPreview;
  o.rowCount = rows;
  o.columnCount = rows == 0 ? 0 : columns;
  o.rowHeaderWidth = s.rowHeaderWidth;
  o.headerHeight = rows == 0 ? 0 : s.headerHeight;
  o.rowHeight = [h = s.rowHeight](int) { return h; };
  o.columnWidth = [this, rw = s.rowHeaderWidth](int) { return std::max<qreal>(1, (width() - rw) / 2); };
  o.corner = [s] {
    return table::GridCell::ofText(L10n::text(Msg::marketTab_list_net_buying_title), s.corner, s.cornerPixelSize,
                                   Qt::AlignLeft | Qt::AlignVCenter, QMarginsF(s.inset, 0, 0, 0));
  };
  o.headerCellBuilder = [this, s](int column) {
    table::ColumnHeader::Options h;
    h.title = _o.titles.value(column);
    h.sortable = _o.supportSort;
    h.sortType = _sortIndex == column ? _sortState : ColumnSortType::NONE;
    h.alignment = Qt::AlignRight | Qt::AlignVCenter;
    h.padding = QMarginsF(0, 0, s.inset, 0);
    return table::GridCell::ofElement(std::make_shared<table::ColumnHeader>(h));
  };
  o.headerDecoration = [s](QPainter& p, const QRectF& header) {
    p.fillRect(header, s.background);
    p.fillRect(QRectF(header.left(), header.bottom() - s.dividerWidth, header.width(), s.dividerWidth), s.divider);
  };
  o.rowHeaderBuilder = [this, s](int row) {
    return table::GridCell::ofElement(std::make_shared<table::RowHeader>(
        _rows->displayName(row, this), _rows->symbol(row), QMarginsF(s.inset, 0, 0, 0)));
  };
  o.cellBuilder = [this](int column, int row) { return _rows->cell(column, row, this); };
  o.rowIdentity = [this](int row) { return _rows->symbol(row); };
  const QString footer = footerText();
  if (!footer.isEmpty()) {
    const bool more = _o.isPreview;
    o.footerBuilder = [this, footer, more, s]() -> QWidget* {
      return new FooterBand(footer, more ? s.morePixelSize : s.noMorePixelSize, more ? s.moreHeight : s.noMoreHeight,
                            more ? std::function<void()>([this] { tapFooter(); }) : std::function<void()>(), nullptr);
    };
  }
  _table->setOptions(std::move(o));
  // Row dividers start 12 from the left.
  table::GridSpec spec = _table->view()->spec();
  // The theme's panel under the rows and below them.
  spec.rowColor = [bg = s.background](int) { return bg; };
  QPalette palette = _table->view()->viewport()->palette();
  palette.setColor(QPalette::Base, s.background);
  palette.setColor(QPalette::Window, s.background);
  _table->view()->viewport()->setPalette(palette);
  _table->view()->viewport()->setAutoFillBackground(true);
  spec.rowPainter = [inner = spec.rowPainter, s](QPainter& p, const QRectF& row, int index) {
    const bool done = inner ? inner(p, row, index) : false;
    if (index > 0) p.fillRect(QRectF(row.left() + s.inset, row.bottom() - s.dividerWidth, row.width() - s.inset, s.dividerWidth), s.divider);
    return done;
  };
  _table->view()->setSpec(std::move(spec));
  if (_o.isPreview) {
    const qreal footerHeight = footer.isEmpty() ? 0 : s.moreHeight;
    setFixedHeight(rows == 0 ? int(s.placeholderTop * 2) : int(s.headerHeight + rows * s.rowHeight + footerHeight + 1));
  }
  // No rows: the no-data placeholder, centred, placeholderTop below the top.
  _table->setVisible(rows > 0);
  _empty->setVisible(rows == 0);
  if (rows == 0) {
    const QSize hint = _empty->sizeHint();
    _empty->setGeometry((width() - hint.width()) / 2, int(s.placeholderTop), hint.width(), hint.height());
  }
}

// ---- the four tables

const QStringList& NetTurnoverInRankTable::columnFields() {
  static const QStringList f{QStringLiteral("netBuyingShares"), QStringLiteral("netTurnoverIn")};
  return f;
}
const QStringList& NetTurnoverInRankTable::netTurnoverInRankTitle() {
  static const QStringList t{L10n::text(Msg::marketTab_list_net_buying_column2),
                             L10n::text(Msg::marketTab_list_net_buying_column3)};
  return t;
}
NetTurnoverInRankTable::NetTurnoverInRankTable(RankSortCallback onSort, bool isPreview, QString sortField, int sortType,
                                               std::vector<NetTurnoverInRankBean> source, RankSortCallback checkMore,
                                               std::function<void()> loadMore, bool noMore, bool supportSort,
                                               QWidget* parent)
    : RankTable(tableOptions(isPreview, netTurnoverInRankTitle(), columnFields(), std::move(sortField), sortType,
                             std::move(onSort), std::move(checkMore), std::move(loadMore), noMore, supportSort),
                std::make_unique<RankRows<NetTurnoverTraits>>(std::move(source), false), parent) {}
void NetTurnoverInRankTable::setSource(std::vector<NetTurnoverInRankBean> source) {
  setRows(std::make_unique<RankRows<NetTurnoverTraits>>(std::move(source), false));
}

const QStringList& ShareholdingsRankTable::columnFields() {
  static const QStringList f{QStringLiteral("sharesIncrease"),      QStringLiteral("sharesIncreaseRatio"),
                             QStringLiteral("sharesIncreaseAmount"), QStringLiteral("shareholdingsAmount"),
                             QStringLiteral("shareholdings"),        QStringLiteral("shareholdingsRatio")};
  return f;
}
const QStringList& ShareholdingsRankTable::shareholdingsRankTitle() {
  static const QStringList t{L10n::text(Msg::marketTab_list_position_column2), L10n::text(Msg::marketTab_list_position_column3),
                             L10n::text(Msg::marketTab_hold_interval_increase), L10n::text(Msg::marketTab_position_now_amount),
                             L10n::text(Msg::marketTab_position_now_number), L10n::text(Msg::marketTab_position_now_ratio)};
  return t;
}
ShareholdingsRankTable::ShareholdingsRankTable(RankSortCallback onSort, bool isPreview, QString sortField, int sortType,
                                               std::vector<ShareholdingsRankBean> source, RankSortCallback checkMore,
                                               std::function<void()> loadMore, bool noMore, bool supportSort,
                                               QWidget* parent)
    : RankTable(tableOptions(isPreview, shareholdingsRankTitle(), columnFields(), std::move(sortField), sortType,
                             std::move(onSort), std::move(checkMore), std::move(loadMore), noMore, supportSort),
                std::make_unique<RankRows<ShareholdingsTraits>>(std::move(source), false), parent) {}
void ShareholdingsRankTable::setSource(std::vector<ShareholdingsRankBean> source) {
  setRows(std::make_unique<RankRows<ShareholdingsTraits>>(std::move(source), false));
}

const QStringList& TradedRankTable::columnFields() {
  static const QStringList f{QStringLiteral("buyTurnover"), QStringLiteral("turnover"), QStringLiteral("sellTurnover")};
  return f;
}
const QStringList& TradedRankTable::tradedRankTitle() {
  static const QStringList t{L10n::text(Msg::marketTab_list_deal_column1), L10n::text(Msg::marketTab_list_deal_column2),
                             L10n::text(Msg::marketTab_list_deal_column3)};
  return t;
}
TradedRankTable::TradedRankTable(bool isPreview, QString sortField, int sortType, std::vector<TradedRankBean> source,
                                 RankSortCallback checkMore, std::function<void()> loadMore, bool noMore,
                                 bool supportSort, QWidget* parent)
    : RankTable(
          [&] {
            auto o = tableOptions(isPreview, tradedRankTitle(), columnFields(), std::move(sortField), sortType, {},
                                  std::move(checkMore), std::move(loadMore), noMore, supportSort);
            o.sortOnInit = true;
            return o;
          }(),
          std::make_unique<RankRows<TradedTraits>>(std::move(source), true), parent) {}
void TradedRankTable::setSource(std::vector<TradedRankBean> source) {
  setRows(std::make_unique<RankRows<TradedTraits>>(std::move(source), true));
}

const QStringList& ChangeRateRankTable::columnFields() {
  static const QStringList f{QStringLiteral("last"), QStringLiteral("changeRate"), QStringLiteral("change"),
                             QStringLiteral("amount")};
  return f;
}
ChangeRateRankTable::ChangeRateRankTable(QStringList titles, RankSortCallback onSort, bool isPreview, QString sortField,
                                         int sortType, std::vector<ChangeRateRankBean> source, RankSortCallback checkMore,
                                         std::function<void()> loadMore, bool noMore, bool supportSort, QWidget* parent)
    : RankTable(
          [&] {
            auto o = tableOptions(isPreview, std::move(titles), columnFields(), std::move(sortField), sortType,
                                  std::move(onSort), std::move(checkMore), std::move(loadMore), noMore, supportSort);
            o.liveQuotes = true;
            return o;
          }(),
          std::make_unique<RankRows<ChangeRateTraits>>(std::move(source), false), parent) {}
void ChangeRateRankTable::setSource(std::vector<ChangeRateRankBean> source) {
  setRows(std::make_unique<RankRows<ChangeRateTraits>>(std::move(source), false));
}

}  // namespace qorvi::module::market::hsg
