#include "app/module/_main/pages/market/ah_page.h"

#include "app/core/controller/app_controller.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/_main/pages/market/ah_page_model.h"
#include "app/module/_main/pages/market/market_routes.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/simple_table/simple_table.h"
#include "app/widgets/table/grid_view.h"
#include "app_core/log/qorv_log.h"
#include "app_core/utils/string_utils.h"
#include "app_lifecycle/app_lifecycle.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/market_page_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "frame/first_frame.h"
#include "navigator/route.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>
#include <exception>

namespace qorvi::module::main2::market {

namespace {

using app_core::QORVLog;
using app_lifecycle::AppLifecycle;
using app_lifecycle::AppLifecycleState;
using table::ColumnSortType;
using theme::ahPageStyle;

QFont ahFont(qreal px, int weight = 400) {
  QFont f;
  f.setPixelSize(int(px));
  f.setWeight(QFont::Weight(weight));
  return f;
}

// One line of text in a palette role, elided at the end.
class AhRoleText final : public table::CellElement {
public:
  AhRoleText(QString text, QColor theme::CustomColor::* role, qreal px, Qt::Alignment alignment, QMarginsF padding)
      : _text(std::move(text)), _role(role), _px(px), _alignment(alignment), _padding(padding) {}
  void paint(QPainter& p, const QRectF& rect, const table::CellPaintState& state) const override {
    const QFont f = ahFont(_px);
    const QRectF inner = rect.marginsRemoved(_padding);
    p.save();
    p.setFont(f);
    p.setPen(state.palette->*_role);
    p.drawText(inner, _alignment, QFontMetricsF(f).elidedText(_text, Qt::ElideRight, inner.width()));
    p.restore();
  }

private:
  QString _text;
  QColor theme::CustomColor::* _role;
  qreal _px;
  Qt::Alignment _alignment;
  QMarginsF _padding;
};

// The notice under the first page without real-time quotes.
class BmpNotice final : public QWidget {
public:
  BmpNotice() {
    setObjectName(QStringLiteral("ahBmpNotice"));
    setFixedHeight(int(ahPageStyle().noticePx) + 6 + 2 * ahPageStyle().noticePadding);
    theme::AppTheme::repaintOnChange(this);
  }
  [[nodiscard]] QString text() const { return AHPage::kBmpNotice; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(ahFont(ahPageStyle().noticePx));
    p.setPen(theme::AppTheme::of(this).color().tertiaryText);
    p.drawText(rect().adjusted(ahPageStyle().noticePadding, 0, -ahPageStyle().noticePadding, 0), Qt::AlignCenter, AHPage::kBmpNotice);
  }
};

QStringList ahHeaderTitles() {
  const l10n::L10n t;
  return {t.marketTab_ah_premium_rate(), t.marketTab_shares_code_hk(), t.marketTab_shares_price_hk(),
          t.marketTab_rise_and_fall_hk(), t.marketTab_shares_code_a(),  t.marketTab_shares_price_a(),
          t.marketTab_rise_and_fall_a()};
}

table::GridCell ahValueCell(std::optional<double> value, int decimals, bool percent, std::optional<double> sign) {
  table::ValueTableCell::Options v;
  v.value = value;
  v.fractionDigits = decimals;
  v.percent = percent;
  v.signPrefix = percent;
  v.colorByValue = true;
  v.compareValue = sign;
  v.padding = QMarginsF(0, 0, ahPageStyle().cellPadding, 0);
  return table::GridCell::ofElement(std::make_shared<table::ValueTableCell>(v));
}

table::GridCell ahCellOf(const quote::MarketPremiumBean& row, int column) {
  switch (column) {
    case 0:
      return ahValueCell(row.ahPremiumRate, 2, true, std::nullopt);
    case 1:
    case 4:
      return table::GridCell::ofElement(std::make_shared<AhRoleText>(
          core::SymbolUtils::code(column == 1 ? row.hkSymbol : row.cnSymbol), &theme::CustomColor::primaryText,
          ahPageStyle().namePx, Qt::AlignRight | Qt::AlignVCenter, QMarginsF(0, 0, ahPageStyle().cellPadding, 0)));
    // Prices take the colour of the line's day change.
    case 2:
      return ahValueCell(row.hkPrice, 3, false, row.hkChange);
    case 3:
      return ahValueCell(row.hkChangeRate, 2, true, std::nullopt);
    case 5:
      return ahValueCell(row.cnPrice, 2, false, row.cnChange);
    case 6:
      return ahValueCell(row.cnChangeRate, 2, true, std::nullopt);
    default:
      return {};
  }
}

}  // namespace

AHPage::AHPage(QWidget* parent, AHPageModel* model, clock::Clock& clock)
    : QWidget(parent), _clock(clock), _model(model ? model : new AHPageModel({}, this)), _titles(ahHeaderTitles()) {
  setObjectName(QStringLiteral("ahPage"));
  if (model) model->setParent(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget;
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  _table = new simple_table::SimpleTable({}, body, clock);
  _table->setObjectName(QStringLiteral("ahPageTable"));
  bodyLayout->addWidget(_table);
  _refresher = new ui::SmartRefresher(_table->view(), new ui::QORVHeader, [this] { async::spawn(refresh()); }, clock,
                                      _table);
  _table->layout()->addWidget(_refresher);
  ui::GeneralScaffold::Options frame;
  frame.title = l10n::L10n().marketTab_CellHeaderAHList();
  _scaffold = new ui::GeneralScaffold(body, std::move(frame), this);
  column->addWidget(_scaffold);

  connect(_table, &simple_table::SimpleTable::rowTapped, this, [this](int row, int) {
    if (row < 0 || row >= shownRows()) return;
    const QString symbol = _model->rows()[std::size_t(row)].hkSymbol;
    MarketRoutes::push(MarketRoutes::kAssetDetail,
                       {{QStringLiteral("assetId"), symbol},
                        {QStringLiteral("targetType"), QVariant::fromValue(trade_helper::getAssetTargetType(symbol))}});
  });
  connect(_table->view(), &table::GridView::tapped, this, [this](const table::GridHit& hit) {
    // Grid columns: the name, the left inset, then the seven data columns.
    if (hit.area == table::GridHit::Area::header) tapHeader(hit.column - 2);
  });
  connect(_model, &AHPageModel::changed, this, [this] { rebuild(); });
  connect(_model, &AHPageModel::pagingReset, this, [this] {
    if (_loadMore) _refresher->loadReset();
  });
  providers::PermissionManager::shared().listen(this, [this] { applyPermission(); });
  // The table takes its row colours from the theme as it is built.
  _themeWatch = theme::AppTheme::watch(this, [this](theme::AppTheme&) { rebuild(); });

  QPointer<AHPage> self(this);
  _lifecycleObserver = AppLifecycle::shared().addObserver([self](AppLifecycleState state) {
    if (!self || state != AppLifecycleState::resumed) return;
    // Window activations come often on the desktop: a fresh page stays.
    if (self->_lastLoadMs && self->_clock.monotonicMs() - *self->_lastLoadMs < kResumeRefreshAge.count()) return;
    QORVLog::debug(QStringLiteral("ha page refresh"));
    self->reloadInCurrentSort();
  });
  applyPermission();
  // The first load counts from here: the activation that shows the page is no return.
  _lastLoadMs = _clock.monotonicMs();
  frame::afterFirstFrame(this, [self] {
    if (!self) return;
    async::spawn([](QPointer<AHPage> page) -> QCoro::Task<void> {
      try {
        (void)co_await page->_model->fetchData(true);
      } catch (const std::exception& error) {
        QORVLog::debug(QStringLiteral("ha page: ") + QString::fromUtf8(error.what()));
      }
    }(self));
  });
}

AHPage::~AHPage() {
  AppLifecycle::shared().removeObserver(_lifecycleObserver);
  if (_routeSubscribed) MarketRoutes::unsubscribeFromRoute(this);
}

int AHPage::shownRows() const {
  const int rows = int(_model->rows().size());
  return _loadMore ? rows : std::min(rows, AHPageModel::kPageSize);
}

ColumnSortType AHPage::headerSort(int column) const {
  if (column < 0 || column >= kColumns.size() || !isSortable(column)) return ColumnSortType::NONE;
  return kColumns[column] == _model->sortField() ? _model->sortType() : ColumnSortType::NONE;
}

void AHPage::applyPermission() {
  const bool realTime = providers::PermissionManager::shared().isDynamicQuoteEnable(core::MarketType::hk);
  if (realTime == _loadMore && _table->options().columnCount > 0) return;
  _loadMore = realTime;
  if (_loadMore) {
    _refresher->setFooter(new ui::QORVFooter, [this] { async::spawn(loadMore()); });
    if (_model->isLastPage() && !_model->rows().empty()) _refresher->loadNoData();
  } else {
    _refresher->setFooter(nullptr, {});
  }
  rebuild();
}

void AHPage::rebuild() {
  const theme::AhPageStyle& s = ahPageStyle();
  // The rows' ground is the theme's panel (the engine leaves it to the view).
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPalette ground = _table->view()->palette();
  ground.setColor(QPalette::Base, c.panelBackground);
  ground.setColor(QPalette::Window, c.panelBackground);
  _table->view()->setPalette(ground);
  _table->view()->viewport()->setPalette(ground);
  simple_table::SimpleTable::Options o;
  o.horizontalScroll = true;
  o.rowCount = shownRows();
  o.columnCount = int(kColumns.size());
  o.rowHeaderWidth = s.nameColumn;
  o.headerHeight = s.headerHeight;
  o.rowHeight = [h = s.rowHeight](int) { return h; };
  o.columnWidth = [w = s.columnWidth](int) { return w; };
  o.rightMask = true;
  o.corner = [title = l10n::L10n().tradeTab_name()] {
    return table::GridCell::ofElement(std::make_shared<AhRoleText>(title, &theme::CustomColor::secondaryText,
                                                                 ahPageStyle().headerPx, Qt::AlignLeft | Qt::AlignVCenter,
                                                                 QMarginsF(ahPageStyle().cellPadding, 0, 0, 0)));
  };
  o.headerCellBuilder = [this](int column) {
    table::ColumnHeader::Options h;
    h.title = _titles.value(column);
    h.sortable = isSortable(column);
    if (h.sortable) h.sortType = headerSort(column);
    h.alignment = Qt::AlignRight | Qt::AlignVCenter;
    h.padding = QMarginsF(0, 0, ahPageStyle().cellPadding, 0);
    return table::GridCell::ofElement(std::make_shared<table::ColumnHeader>(h));
  };
  o.headerDecoration = [](QPainter& p, const QRectF& header) {
    const theme::CustomColor& c = theme::AppTheme::instance().color();
    p.fillRect(QRectF(header.left(), header.bottom() - ahPageStyle().line, header.width(), ahPageStyle().line), c.primaryDivider);
  };
  // Cells are made once per answer (their texts formatted, names shaped
  // once), not on every frame that paints them.
  _cells.clear();
  _cells.reserve(_model->rows().size());
  for (const quote::MarketPremiumBean& r : _model->rows()) {
    RowCells cells;
    const QString name = r.hkName && !r.hkName->isEmpty() ? app_core::toSBC(*r.hkName) : QStringLiteral("--");
    cells.name = table::GridCell::ofElement(std::make_shared<AhRoleText>(name, &theme::CustomColor::primaryText,
                                                                         ahPageStyle().namePx, Qt::AlignLeft | Qt::AlignVCenter,
                                                                         QMarginsF(ahPageStyle().cellPadding, 0, 4, 0)));
    for (int c = 0; c < int(cells.values.size()); ++c) cells.values[std::size_t(c)] = ahCellOf(r, c);
    _cells.push_back(std::move(cells));
  }
  o.rowHeaderBuilder = [this](int row) -> table::GridCell {
    if (row < 0 || row >= int(_cells.size())) return {};
    return _cells[std::size_t(row)].name;
  };
  o.cellBuilder = [this](int column, int row) -> table::GridCell {
    if (row < 0 || row >= int(_cells.size()) || column < 0 || column >= 7) return {};
    return _cells[std::size_t(row)].values[std::size_t(column)];
  };
  o.rowBuilder = nullptr;
  o.rowIdentity = [this](int row) {
    return row >= 0 && row < int(_model->rows().size()) ? _model->rows()[std::size_t(row)].hkSymbol : QString();
  };
  if (!_loadMore) {
    o.footerBuilder = [] { return new BmpNotice; };
  }
  const int offset = _table->horizontalOffset();
  _table->setOptions(std::move(o));
  _table->setHorizontalOffset(offset);
}

void AHPage::tapHeader(int column) {
  if (!isSortable(column)) return;
  async::spawn(onSortField(kColumns[column], table::next(headerSort(column))));
}

QCoro::Task<void> AHPage::onSortField(QString field, std::optional<ColumnSortType> type) {
  const async::Alive alive = async::guard(this);
  (void)ui::QORVLoading::show();
  _lastLoadMs = _clock.monotonicMs();
  try {
    // The model keeps the sort once its answer has been applied.
    (void)co_await _model->fetchData(false, field, type.value_or(ColumnSortType::NONE));
  } catch (const std::exception& error) {
    QORVLog::debug(QStringLiteral("ha page sort: ") + QString::fromUtf8(error.what()));
  }
  ui::QORVLoading::dismiss();
  if (alive) rebuild();
}

void AHPage::reloadInCurrentSort() { async::spawn(onSortField(_model->sortField(), _model->sortType())); }

QCoro::Task<void> AHPage::refresh() {
  const async::Alive alive = async::guard(this);
  _lastLoadMs = _clock.monotonicMs();
  bool ok = false;
  try {
    ok = co_await _model->fetchData(true);
  } catch (const std::exception& error) {
    QORVLog::debug(QStringLiteral("ha page refresh: ") + QString::fromUtf8(error.what()));
  }
  if (!alive) co_return;
  if (ok) {
    _refresher->refreshCompleted();
    if (_loadMore && _model->isLastPage()) _refresher->loadNoData();
  } else {
    _refresher->refreshFailed();
  }
}

QCoro::Task<void> AHPage::loadMore() {
  const async::Alive alive = async::guard(this);
  bool ok = false;
  try {
    ok = co_await _model->fetchData();
  } catch (const std::exception& error) {
    QORVLog::debug(QStringLiteral("ha page load more: ") + QString::fromUtf8(error.what()));
  }
  if (!alive) co_return;
  if (!ok) {
    _refresher->loadFailed();
  } else if (_model->isLastPage()) {
    _refresher->loadNoData();
  } else {
    _refresher->loadComplete();
  }
}

QString AHPage::routeName() const { return MarketRoutes::routeName(this); }

void AHPage::didPopNext() {
  QORVLog::debug(QStringLiteral("ha page refresh-didPopNext route: ") + routeName());
  reloadInCurrentSort();
}

void AHPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!_routeSubscribed) _routeSubscribed = MarketRoutes::subscribeToRoute(this, this);
}

}  // namespace qorvi::module::main2::market
