#include "app/module/quotes/pages/industry_concept_list/industry_concept_list.h"

#include "app/core/controller/app_controller.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/utils/base/page_return_watcher.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/models/snapshot_model.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qorvi::module::quotes {

namespace {

using quote::MarketPlateType;
using quote::StockSortType;

std::function<QCoro::Task<void>()>& permissionRefresh() {
  static std::function<QCoro::Task<void>()> refresh;
  return refresh;
}

QCoro::Task<void> refreshPermissions() {
  if (permissionRefresh()) {
    QCoro::Task<void> task = permissionRefresh()();
    co_await std::move(task);
    co_return;
  }
  QCoro::Task<bool> fetched = providers::PermissionManager::shared().fetchPermission();
  (void)co_await std::move(fetched);
}

void pushDetail(QVariantMap arguments) {
  if (auto* app = controller::AppController::instance()) {
    async::spawn(app->push(QStringLiteral("/quotes/asset_detail"), controller::RouteArguments(std::move(arguments))));
  }
}

const quote::SnapshotModel* snapshotOf(const quote::QuoteModel& model) { return model.snapshot.get(); }

}  // namespace

// ---------------------------------------------------------------------------

SwitchBar::SwitchBar(QStringList labels, int selected, std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent), _labels(std::move(labels)), _selected(selected), _onChanged(std::move(onChanged)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

QFont SwitchBar::entryFont(bool selected) const {
  QFont f = font();
  f.setPixelSize(18);
  f.setWeight(selected ? QFont::Medium : QFont::Normal);
  return f;
}

QRect SwitchBar::entryRect(int key) const {
  int x = 0;
  for (int i = 0; i < _labels.size(); ++i) {
    const int w = QFontMetrics(entryFont(true)).horizontalAdvance(_labels[i]) + 20;
    if (i == key) return QRect(x, 0, w, height());
    x += w;
  }
  return {};
}

QSize SwitchBar::sizeHint() const {
  const QRect last = entryRect(static_cast<int>(_labels.size()) - 1);
  return QSize(last.right() + 1, 44);
}

void SwitchBar::setSelected(int key) {
  _selected = key;
  update();
}

void SwitchBar::paintEvent(QPaintEvent*) {
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter painter(this);
  for (int i = 0; i < _labels.size(); ++i) {
    const bool on = i == _selected;
    painter.setFont(entryFont(on));
    painter.setPen(on ? c.primaryText : c.secondaryText);
    painter.drawText(entryRect(i), Qt::AlignCenter, _labels[i]);
  }
}

void SwitchBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  for (int i = 0; i < _labels.size(); ++i) {
    if (entryRect(i).contains(event->position().toPoint())) {
      if (_onChanged) _onChanged(i);
      return;
    }
  }
}

// ---------------------------------------------------------------------------

void IndustryConceptListContent::setPermissionRefresh(std::function<QCoro::Task<void>()> refresh) {
  permissionRefresh() = std::move(refresh);
}

QString IndustryConceptListContent::rateText(const quote::QuoteModel& model) {
  const quote::SnapshotModel* s = snapshotOf(model);
  const double rate = s && s->changeRate ? *s->changeRate : 0.0;
  return core::PercentFormatter::changeRate().format(rate);
}

QString IndustryConceptListContent::leaderText(const quote::QuoteModel& model) {
  const quote::SnapshotModel* s = snapshotOf(model);
  return s && s->topStockName && !s->topStockName->isEmpty() ? *s->topStockName : QStringLiteral("--");
}

IndustryConceptListContent::IndustryConceptListContent(quote::MarketType market, quote::MarketPlateType plateType,
                                                       QWidget* parent)
    : QWidget(parent), _market(market), _plateType(plateType) {
  _rows = quote::USMarketFetchHandler::getPlateRankListFromCache(_plateType, _market, 1, StockSortType::desc);
  rebuild();
  new PageReturnWatcher(this, [this] { async::spawn(refresh()); });
  async::spawn(refresh());
}

void IndustryConceptListContent::rebuild() {
  big_table::BigTable2::Options o;
  o.data.reserve(_rows.size());
  for (const quote::QuoteModelPtr& model : _rows) {
    o.data.push_back(QVariantMap{{QStringLiteral("symbol"), model ? model->symbol : QString()}});
  }
  const qreal w = std::max(width(), 200);
  QPointer<IndustryConceptListContent> self(this);
  // Cells find their sector by symbol at once, not by a walk over every row.
  _rowOf.clear();
  _rowOf.reserve(static_cast<qsizetype>(_rows.size()));
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    if (_rows[i]) _rowOf.insert(_rows[i]->symbol.toLower(), static_cast<int>(i));
  }
  const auto modelAt = [self](const QVariantMap& row) -> quote::QuoteModelPtr {
    if (!self) return nullptr;
    const int at = self->rowOf(row.value(QStringLiteral("symbol")).toString());
    return at < 0 ? nullptr : self->_rows[static_cast<std::size_t>(at)];
  };
  big_table::TableColumn name;
  name.key = QStringLiteral("name");
  name.title = l10n::L10n::text(l10n::Msg::quotes_industry_concept_list_plate_name2);
  name.width = w * 2 / 5;
  name.cellBuilder = [modelAt, self](const QVariant&, const QVariantMap& row, const QString&) {
    const quote::QuoteModelPtr m = modelAt(row);
    const QString text = m && self ? QuoteModelExt::getDisplayName(*m, self.data(), false) : QStringLiteral("--");
    return table::GridCell::ofText(text, theme::AppTheme::of(nullptr).color().primaryText, 15,
                                   Qt::AlignLeft | Qt::AlignVCenter, QMarginsF(12, 0, 0, 0));
  };
  big_table::TableColumn rate;
  rate.key = QStringLiteral("changeRate");
  rate.title = l10n::L10n::text(l10n::Msg::marketTab_price_limit);
  rate.width = w / 5;
  rate.sortable = true;
  rate.alignment = Qt::AlignRight | Qt::AlignVCenter;
  rate.cellBuilder = [modelAt](const QVariant&, const QVariantMap& row, const QString&) {
    const quote::QuoteModelPtr m = modelAt(row);
    const quote::SnapshotModel* s = m ? snapshotOf(*m) : nullptr;
    const double value = s && s->changeRate ? *s->changeRate : 0.0;
    return table::GridCell::ofText(m ? rateText(*m) : QStringLiteral("0.00%"),
                                   QuoteUtils::tintValueBySign(value, theme::AppTheme::of(nullptr)), 15,
                                   Qt::AlignRight | Qt::AlignVCenter, {}, 500);
  };
  big_table::TableColumn leader;
  leader.key = QStringLiteral("topStockName");
  leader.title = l10n::L10n::text(l10n::Msg::quotes_industry_concept_list_neck_up_share2);
  leader.width = w - name.width - rate.width;
  leader.alignment = Qt::AlignRight | Qt::AlignVCenter;
  leader.cellBuilder = [modelAt](const QVariant&, const QVariantMap& row, const QString&) {
    const quote::QuoteModelPtr m = modelAt(row);
    return table::GridCell::ofText(m ? leaderText(*m) : QStringLiteral("--"),
                                   theme::AppTheme::of(nullptr).color().primaryText, 15,
                                   Qt::AlignRight | Qt::AlignVCenter, QMarginsF(6, 0, 12, 0));
  };
  o.columns = {std::move(name), std::move(rate), std::move(leader)};
  o.sortColumn = 1;
  o.sortOrder = _sortType == StockSortType::desc ? core::Order::DESC : core::Order::ASC;
  o.rowHeight = 50;
  o.rowBottomLine = true;
  o.controller = &_controller;
  o.onRefresh = [self]() -> QCoro::Task<void> {
    if (!self) co_return;
    QCoro::Task<bool> task = self->refresh();
    if (!co_await std::move(task)) throw std::runtime_error("refresh failed");
  };
  o.onLoadMore = [self]() -> QCoro::Task<std::optional<bool>> {
    if (!self) co_return false;
    QCoro::Task<std::optional<bool>> task = self->loadMore();
    const std::optional<bool> more = co_await std::move(task);
    if (!more) throw std::runtime_error("load failed");
    co_return *more;
  };
  o.onSort = [self](int, core::Order) {
    if (!self) return;
    self->setSortType(self->_sortType == StockSortType::desc ? StockSortType::asc : StockSortType::desc);
  };
  o.rowIdentity = [](const QVariantMap& row, int) { return row.value(QStringLiteral("symbol")).toString(); };
  if (_table) {
    _table->setOptions(std::move(o));
    if (_subscription) _subscription->refresh();
    return;
  }
  _table = new big_table::BigTable2(std::move(o), this);
  _table->setObjectName(QStringLiteral("industryConceptTable"));
  _table->setGeometry(rect());
  _table->show();
  connect(_table->view(), &table::GridView::tapped, this, [self](const table::GridHit& hit) {
    if (self && hit.isRow()) self->tapRow(hit.row, hit.column);
  });
  ui::VisibleQuoteSubscription::Options live;
  live.types = {quote::MessageReqCmd::subscribeIndexQuote};
  live.identityOf = [self](int row) {
    if (!self || row < 0 || row >= static_cast<int>(self->_rows.size())) return QString();
    const quote::QuoteModelPtr& m = self->_rows[static_cast<std::size_t>(row)];
    return m ? m->symbol : QString();
  };
  live.rowCount = [self] { return self ? static_cast<int>(self->_rows.size()) : 0; };
  live.onChanged = [self](const quote::Dispatcher& d) {
    // The rows read the cached models, which the push has updated: only the
    // sector's own row repaints, on the window's next frame.
    if (!self || !self->_table) return;
    const int row = self->rowOf(d.symbol);
    if (row >= 0) self->_table->view()->updateRow(row);
  };
  _subscription = ui::VisibleQuoteSubscription::attach(_table->view(), std::move(live));
  _subscription->setSubscribed(BuildContextExtension::isSubscribeEnable(this));
  QPointer<ui::VisibleQuoteSubscription> subscription(_subscription);
  BuildContextExtension::watchSubscribeEnable(this, [subscription](bool on) {
    if (subscription) subscription->setSubscribed(on);
  });
}

int IndustryConceptListContent::rowOf(const QString& symbol) const {
  return _rowOf.value(symbol.toLower(), -1);
}

void IndustryConceptListContent::tapRow(int row, int column) {
  if (row < 0 || row >= static_cast<int>(_rows.size()) || !_rows[static_cast<std::size_t>(row)]) return;
  const quote::QuoteModel& model = *_rows[static_cast<std::size_t>(row)];
  if (column == 2) {
    const quote::SnapshotModel* s = snapshotOf(model);
    if (!s || !s->topStockSymbol || s->topStockSymbol->isEmpty()) return;
    pushDetail({{QStringLiteral("assetId"), *s->topStockSymbol},
                {QStringLiteral("targetType"),
                 QVariant::fromValue(trade_helper::getAssetTargetType(*s->topStockSymbol))}});
    return;
  }
  pushDetail({{QStringLiteral("assetId"), model.symbol},
              {QStringLiteral("marketType"), QVariant::fromValue(_market)},
              {QStringLiteral("targetType"), QVariant::fromValue(quote::AssetTargetType::plate)}});
}

QCoro::Task<std::optional<bool>> IndustryConceptListContent::loadData(int pageNum) {
  const async::Alive alive = async::guard(this);
  if (pageNum == 1) _generation.invalidate();
  const std::uint64_t mine = _generation.current();
  QCoro::Task<quote::QuoteResult<quote::PlateRankPage>> task =
      quote::USMarketFetchHandler::getPlateRankList(_plateType, _market, pageNum, kPageSize, _sortType);
  const quote::QuoteResult<quote::PlateRankPage> answer = co_await std::move(task);
  if (!alive || _generation.current() != mine || answer.isFailure()) co_return std::nullopt;
  const quote::PlateRankPage& page = answer.success();
  if (pageNum == 1) {
    _rows = page.models;
  } else {
    _rows.insert(_rows.end(), page.models.begin(), page.models.end());
  }
  _pageNum = pageNum;
  rebuild();
  co_return static_cast<qint64>(_rows.size()) >= page.total;
}

QCoro::Task<bool> IndustryConceptListContent::refresh() {
  const async::Alive alive = async::guard(this);
  _generation.invalidate();
  const std::uint64_t mine = _generation.current();
  _controller.setLoadable();
  QCoro::Task<void> permissions = refreshPermissions();
  co_await std::move(permissions);
  if (!alive || _generation.current() != mine) co_return false;
  QCoro::Task<std::optional<bool>> task = loadData(1);
  const std::optional<bool> allShown = co_await std::move(task);
  co_return allShown.has_value();
}

QCoro::Task<std::optional<bool>> IndustryConceptListContent::loadMore() {
  QCoro::Task<std::optional<bool>> task = loadData(_pageNum + 1);
  const std::optional<bool> allShown = co_await std::move(task);
  if (!allShown) co_return std::nullopt;
  co_return !*allShown;
}

void IndustryConceptListContent::setSortType(StockSortType sortType) {
  _sortType = sortType;
  rebuild();
  async::spawn(refresh());
}

void IndustryConceptListContent::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_table) {
    _table->setGeometry(rect());
    if (event->oldSize().width() != width()) rebuild();
  }
}

// ---------------------------------------------------------------------------

IndustryConceptList::IndustryConceptList(Arguments arguments, QWidget* parent)
    : QWidget(parent), _arguments(std::move(arguments)) {
  _index = _arguments.marketPlateType == MarketPlateType::concept_ ? 1 : 0;
  _stack = new QStackedWidget;
  const MarketPlateType types[2] = {MarketPlateType::industry, MarketPlateType::concept_};
  for (int i = 0; i < 2; ++i) {
    _tabs[i] = new IndustryConceptListContent(_arguments.marketType, types[i]);
    _stack->addWidget(_tabs[i]);
  }
  _stack->setCurrentIndex(_index);
  _switch = new SwitchBar({quote::MarketPlateTypeExtend::description(MarketPlateType::industry),
                           quote::MarketPlateTypeExtend::description(MarketPlateType::concept_)},
                          _index, [this](int key) { setIndex(key); });
  ui::GeneralScaffold::Options options;
  options.titleWidget = _switch;
  auto* scaffold = new ui::GeneralScaffold(_stack, std::move(options), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);
}

void IndustryConceptList::setIndex(int index) {
  if (index < 0 || index > 1 || index == _index) return;
  _index = index;
  _switch->setSelected(index);
  _stack->setCurrentIndex(index);
  if (_arguments.onChanged) _arguments.onChanged(index == 0 ? MarketPlateType::industry : MarketPlateType::concept_);
  if (_arguments.onIndexChanged) _arguments.onIndexChanged(index);
}

}  // namespace qorvi::module::quotes
