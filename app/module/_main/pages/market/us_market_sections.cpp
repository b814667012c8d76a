#include "app/module/_main/pages/market/us_market_sections.h"

#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app/module/_main/pages/market/list_header.h"
#include "app/module/_main/pages/market/market_routes.h"
#include "app/module/_main/pages/market/rank_list_view.h"
#include "app/module/_main/pages/market/render_util.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/http/fetcher/ranking_fetch_handler.h"
#include "app/quote/socket/socket_observer.h"
#include "app/quote/utils/allocated_names.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/status/status_placeholder.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/market_rank_style.h"
#include "app_theme/market_page_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::main2::market {

namespace {

using quote::StockSortField;
using quote::StockSortType;
using quote::USTradePhaseType;
using theme::usTabStyle;

QFont usFont(qreal px, int weight = 400) {
  QFont f;
  f.setPixelSize(int(px));
  f.setWeight(QFont::Weight(weight));
  return f;
}

// The largest size from `from` down to `to` at which `text` fits `width`.
QFont fittedFont(const QString& text, qreal width, qreal from, qreal to, int weight) {
  QFont f = usFont(from, weight);
  for (qreal px = from; px > to && QFontMetricsF(f).horizontalAdvance(text) > width; --px) f = usFont(px - 1, weight);
  return f;
}

QStringList symbolsOf(const quote::QuoteModels& list) {
  QStringList out;
  for (const auto& m : list) out << m->symbol;
  return out;
}

std::optional<double> valueFor(const UsRankItem& item, std::optional<MarketRankingType> type) {
  if (!type) return item.changeRate;
  switch (*type) {
    case MarketRankingType::min5ChangeRate: return item.min5ChangeRate;
    case MarketRankingType::yearChangeRate: return item.yearChangeRate;
    case MarketRankingType::turnoverRate: return item.turnoverRate;
    case MarketRankingType::amount: return item.amount;
    default: return item.changeRate;
  }
}

// The value cell of a row: the ranked figure, in the colour its kind takes.
RankCell valueCell(const QWidget* context, const UsRankItem& item, std::optional<MarketRankingType> type) {
  RankText text;
  const theme::CustomColor& c = theme::AppTheme::of(context).color();
  if (type == MarketRankingType::amount) {
    text = renderAmount(context, item.amount);
    text.color = c.secondaryText;
  } else if (type == MarketRankingType::turnoverRate) {
    text = renderTurnoverRate(context, item.turnoverRate);
    text.color = c.secondaryText;
  } else {
    text = renderChangeRate(context, valueFor(item, type));
    const bool own = type == MarketRankingType::min5ChangeRate || type == MarketRankingType::yearChangeRate;
    text.color = _raiseFallColor(context, own ? valueFor(item, type) : item.change);
  }
  text.pixelSize = 15;
  text.weight = 500;
  RankCell cell;
  cell.lines.push_back(std::move(text));
  return cell;
}

std::shared_ptr<const RankListSpec<UsRankItem>> usRankSpec(std::optional<MarketRankingType> type, bool live) {
  auto spec = std::make_shared<RankListSpec<UsRankItem>>();
  spec->getSymbol = [](const UsRankItem& r) { return r.symbol; };
  spec->renderItem = [type](const QWidget* context, const UsRankItem& r) {
    RankRowContent cells;
    cells.push_back(renderStockName(r.name, r.symbol));
    RankText price = renderPrice(context, r.last, r.change);
    price.color = _raiseFallColor(context, r.change);
    RankCell priceCell;
    priceCell.lines.push_back(std::move(price));
    cells.push_back(std::move(priceCell));
    cells.push_back(valueCell(context, r, type));
    return cells;
  };
  // Pushes carry the regular session: rows of the pre-market and after-hours
  // tabs keep their own session's figures.
  spec->mergeSnapshot = [live](const quote::SnapshotModel& s, const UsRankItem& old) {
    if (!live) return old;
    UsRankItem next = old;
    const auto take = [](std::optional<double>& into, const std::optional<double>& value) {
      if (value) into = value;
    };
    take(next.last, s.last);
    take(next.change, s.change);
    take(next.changeRate, s.changeRate);
    take(next.amount, s.amount);
    take(next.turnoverRate, s.turnoverRate);
    take(next.min5ChangeRate, s.min5ChangeRate);
    take(next.yearChangeRate, s.yearChangeRate);
    return next;
  };
  spec->compare = [type](const UsRankItem& now, const UsRankItem& old) {
    return _compare(valueFor(now, type), valueFor(old, type));
  };
  return spec;
}

std::vector<UsRankItem> itemsOf(const quote::QuoteModels& list, std::optional<USTradePhaseType> phase, QWidget* context) {
  std::vector<UsRankItem> out;
  out.reserve(list.size());
  for (const auto& m : list) out.push_back(usRankItem(*m, phase, context));
  return out;
}

void openUsRow(const QString& symbol, const QStringList& assetList) {
  MarketRoutes::push(MarketRoutes::kAssetDetail,
                     {{QStringLiteral("assetId"), symbol},
                      {QStringLiteral("assetList"), assetList},
                      {QStringLiteral("targetType"), QVariant::fromValue(trade_helper::getAssetTargetType(symbol))}});
}

RankListView* usRankList(QWidget* parent, std::function<void()> onMore) {
  auto* list = new RankListView(parent);
  list->setExpandRows(false);
  list->setOnMoreTap(std::move(onMore));
  list->setOnRowTap([](const QString& symbol, const QStringList& assetList) { openUsRow(symbol, assetList); });
  return list;
}

}  // namespace

// --- Tabs ---

std::pair<StockSortField, std::optional<USTradePhaseType>> MarketRankingTypeExtension::toSortable(MarketRankingType type) {
  switch (type) {
    case MarketRankingType::changeRate: return {StockSortField::changeRate, USTradePhaseType::middleMarket};
    case MarketRankingType::fallRate: return {StockSortField::fallRate, USTradePhaseType::middleMarket};
    case MarketRankingType::preChangeRate: return {StockSortField::changeRate, USTradePhaseType::preMarket};
    case MarketRankingType::postChangeRate: return {StockSortField::changeRate, USTradePhaseType::afterMarket};
    case MarketRankingType::amount: return {StockSortField::amount, std::nullopt};
    case MarketRankingType::turnoverRate: return {StockSortField::turnoverRate, std::nullopt};
    case MarketRankingType::min5ChangeRate: return {StockSortField::min5ChangeRate, std::nullopt};
    case MarketRankingType::yearChangeRate: return {StockSortField::yearChangeRate, std::nullopt};
  }
  return {StockSortField::changeRate, std::nullopt};
}

QString MarketRankingTypeExtension::description(MarketRankingType type) {
  const l10n::L10n t;
  switch (type) {
    case MarketRankingType::changeRate: return t.marketTab_list_limit_ing();
    case MarketRankingType::fallRate: return t.marketTab_list_limit_fall_ing();
    case MarketRankingType::preChangeRate: return t.marketTab_list_limit_before();
    case MarketRankingType::postChangeRate: return t.marketTab_list_limit_after();
    case MarketRankingType::amount: return t.marketTab_volume_of_transaction();
    case MarketRankingType::turnoverRate: return t.marketTab_turnover_rate();
    case MarketRankingType::min5ChangeRate: return t.marketTab_list_limit_five_minute();
    case MarketRankingType::yearChangeRate: return t.marketTab_list_limit_year();
  }
  return {};
}

MarketRankingTypeExtension::Request MarketRankingTypeExtension::requestOf(MarketRankingType type) {
  const auto [field, phase] = toSortable(type);
  const StockSortField sent = quote::StockSortFieldExtend::sortFieldByTabId(quote::StockSortFieldExtend::value(field));
  return {sent, field == StockSortField::fallRate ? StockSortType::asc : StockSortType::desc, phase};
}

UsRankItem usRankItem(const quote::QuoteModel& model, std::optional<USTradePhaseType> phase, QWidget* context) {
  const quote::SnapshotModel* s = model.snapshot.get();
  if (phase == USTradePhaseType::preMarket) s = model.preSnapshot.get();
  if (phase == USTradePhaseType::afterMarket) s = model.afterSnapshot.get();
  UsRankItem item;
  item.symbol = model.symbol;
  item.name = quotes::QuoteModelExt::getDisplayName(model, context, false);
  if (!s) return item;
  item.last = s->last;
  item.change = s->change;
  item.changeRate = s->changeRate;
  // The ranked figures of the session that has them: the day's.
  const quote::SnapshotModel* day = model.snapshot ? model.snapshot.get() : s;
  item.amount = day->amount;
  item.turnoverRate = day->turnoverRate;
  item.min5ChangeRate = day->min5ChangeRate;
  item.yearChangeRate = day->yearChangeRate;
  return item;
}

// --- ETF tiles ---

const std::array<int, 6> USMarketETF::kCategories{8, 15, 16, 23, 30, 47};

USMarketETF::USMarketETF(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("usMarketEtf"));
  _empty = new ui::StatusPlaceholder(ui::StatusPlaceholderType::noData, this);
  theme::AppTheme::repaintOnChange(this);
  // The last answer first, then the server's.
  apply(quote::USMarketFetchHandler::getUSETFRankListFromCache());
  async::spawn([](QPointer<USMarketETF> self) -> QCoro::Task<void> {
    if (self) (void)co_await self->loadData();
  }(this));
}

int USMarketETF::tileWidth(int availableWidth) {
  return int(std::floor((availableWidth + usTabStyle().tileGap) / 3.0 - usTabStyle().tileGap));
}

int USMarketETF::gridHeight() const { return 2 * usTabStyle().tileHeight + usTabStyle().tileGap; }

QRectF USMarketETF::tileRect(int index) const {
  const theme::UsTabStyle& s = usTabStyle();
  const int w = tileWidth(width() - 2 * s.panelSide);
  const int row = index / 3;
  const int column = index % 3;
  return QRectF(s.panelSide + column * (w + s.tileGap), s.panelVertical + row * (s.tileHeight + s.tileGap), w, s.tileHeight);
}

QString USMarketETF::categoryName(const quote::QuoteModel& model) const {
  const std::optional<qint64> type = model.staticInfo ? model.staticInfo->type : std::nullopt;
  const std::optional<QString> fallback = model.staticInfo && model.staticInfo->typeName ? model.staticInfo->typeName
                                                                                       : std::optional(QStringLiteral(" "));
  return quote::AllocatedNames::getAllocatedName(l10n::L10n(),
                                                 QStringLiteral("USETF") + (type ? QString::number(*type) : QString()),
                                                 fallback);
}

void USMarketETF::apply(quote::QuoteModels list) {
  _list = std::move(list);
  _empty->setVisible(_list.empty());
  setFixedHeight(gridHeight() + 2 * usTabStyle().panelVertical);
  update();
}

QCoro::Task<bool> USMarketETF::loadData() {
  const async::Alive alive = async::guard(this);
  const quint64 generation = ++_generation;
  auto answer = co_await quote::USMarketFetchHandler::getUSETFRankList();
  if (!alive || generation != _generation) co_return answer.isSuccess();
  if (answer.isFailure()) co_return false;
  apply(answer.success());
  co_return true;
}

void USMarketETF::tapTile(int index) {
  if (index < 0 || index >= int(_list.size())) return;
  const quote::QuoteModel& m = *_list[std::size_t(index)];
  const std::optional<qint64> type = m.staticInfo ? m.staticInfo->type : std::nullopt;
  MarketRoutes::push(QStringLiteral("/quotes/us-etf"),
                     {{QStringLiteral("type"), type ? QVariant(*type) : QVariant()}, {QStringLiteral("title"), categoryName(m)}});
}

void USMarketETF::resizeEvent(QResizeEvent*) {
  const QSize hint(120, 100);
  _empty->setGeometry(QRect(QPoint((width() - hint.width()) / 2, (height() - hint.height()) / 2), hint));
}

void USMarketETF::paintEvent(QPaintEvent*) {
  const theme::UsTabStyle& s = usTabStyle();
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), c.panelBackground);
  if (_list.empty()) return;
  for (int i = 0; i < 6; ++i) {
    const QRectF box = tileRect(i);
    QPainterPath shape;
    shape.addRoundedRect(box, s.tileRadius, s.tileRadius);
    p.fillPath(shape, c.tintBackground);
    if (i >= int(_list.size())) continue;
    const quote::QuoteModel& m = *_list[std::size_t(i)];
    const QRectF inner = box.adjusted(s.tilePaddingH, s.tilePaddingV, -s.tilePaddingH, -s.tilePaddingV);
    const QString category = categoryName(m);
    p.setPen(c.primaryText);
    const QFont cf = fittedFont(category, inner.width(), 14, 10, 400);
    p.setFont(cf);
    const qreal ch = QFontMetricsF(cf).height();
    p.drawText(QRectF(inner.left(), inner.top(), inner.width(), ch), Qt::AlignCenter,
               QFontMetricsF(cf).elidedText(category, Qt::ElideRight, inner.width()));
    // The name block is always two lines tall.
    const QFont nf = usFont(10);
    p.setFont(nf);
    const qreal line = QFontMetricsF(nf).height();
    const QString name = quotes::QuoteModelExt::getDisplayName(m, this, false);
    p.drawText(QRectF(inner.left(), inner.top() + ch + 2, inner.width(), 2 * line), Qt::AlignHCenter | Qt::AlignTop,
               QFontMetricsF(nf).elidedText(name, Qt::ElideRight, inner.width() * 2 - 8));
    const quote::SnapshotModel* snap = m.snapshot.get();
    const QString figures = core::PriceFormatter::price().format(snap ? snap->last : std::nullopt) + u' ' +
                            core::PercentFormatter::changeRate().format(snap ? snap->changeRate : std::nullopt);
    const QFont ff = fittedFont(figures, inner.width(), 12, 10, 500);
    p.setFont(ff);
    p.setPen(c.raiseFall(snap ? snap->change : std::nullopt));
    p.drawText(QRectF(inner.left(), inner.top() + ch + 2 + 2 * line + 4, inner.width(), QFontMetricsF(ff).height()),
               Qt::AlignCenter, figures);
  }
}

void USMarketETF::mouseReleaseEvent(QMouseEvent* event) {
  for (int i = 0; i < 6; ++i) {
    if (tileRect(i).contains(event->position())) tapTile(i);
  }
}

// --- China concept ---

namespace {

// Keeps the server's China-concept ranking running for the section; the
// section's rows follow their snapshots, so the push itself is not read.
class ChinaConceptRankPush final : public quote::SocketObserver {
public:
  [[nodiscard]] std::vector<quote::Subscriber> subscriptions() const override {
    return {quote::StockRankSubscriber::market()};
  }
  void onQuoteChanged(const quote::Dispatcher&) override {}
};

}  // namespace

ChinaConcept::ChinaConcept(int count, QWidget* parent)
    : QWidget(parent), _count(count), _rankPush(std::make_unique<ChinaConceptRankPush>()) {
  setObjectName(QStringLiteral("usChinaConcept"));
  theme::AppTheme::repaintOnChange(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const l10n::L10n t;
  _header = new ListHeader({{t.marketTab_name_code()}, {t.marketTab_sort_column1()}, {t.marketTab_price_limit(), usTabStyle().changeColumn}});
  column->addWidget(_header);
  _rows = usRankList(this, [this] { openMore(); });
  column->addWidget(_rows);
  apply();
  async::spawn([](QPointer<ChinaConcept> self) -> QCoro::Task<void> {
    if (self) (void)co_await self->loadData();
  }(this));
}

void ChinaConcept::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), theme::AppTheme::of(this).color().panelBackground);
}

ChinaConcept::~ChinaConcept() { _rankPushRegistration.detach(); }

void ChinaConcept::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!_rankPushRegistration.attached()) _rankPushRegistration.attach(this, *_rankPush);
}

bool ChinaConcept::event(QEvent* event) {
  // Moved under another page: its collection holds the push from now on.
  if (event->type() == QEvent::ParentChange && _rankPushRegistration.attached()) {
    _rankPushRegistration.attach(this, *_rankPush);
  }
  return QWidget::event(event);
}

void ChinaConcept::openMore() const {
  MarketRoutes::push(QStringLiteral("/quotes/stock-ranking"),
                     {{QStringLiteral("title"), l10n::L10n().marketTab_cn_concept_stock()},
                      {QStringLiteral("kind"), QVariant::fromValue(quote::USCompanyType::Ctype)}});
}

void ChinaConcept::apply() {
  _header->setVisible(!_list.empty());
  _rows->setData(itemsOf(_list, std::nullopt, this), usRankSpec(std::nullopt, true));
}

QCoro::Task<bool> ChinaConcept::loadData() {
  const async::Alive alive = async::guard(this);
  const quint64 generation = ++_generation;
  auto answer = co_await quote::USMarketFetchHandler::getUSStockRankList(_count, quote::USCompanyType::Ctype);
  if (!alive || generation != _generation) co_return answer.isSuccess();
  if (answer.isFailure()) co_return false;
  _list = answer.success().models;
  apply();
  co_return true;
}

// --- Rankings ---

namespace {

// The rows a ranking lacks of its ten, in the panel's colour with a divider.
class EmptyRows final : public QWidget {
public:
  explicit EmptyRows(QWidget* parent) : QWidget(parent) { theme::AppTheme::repaintOnChange(this); }
  void setCount(int count) {
    _count = count;
    setFixedHeight(int(count * theme::MarketRankStyle().rowHeight));
    update();
  }
  [[nodiscard]] int count() const { return _count; }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::CustomColor& c = theme::AppTheme::of(this).color();
    QPainter p(this);
    p.fillRect(rect(), c.panelBackground);
    const qreal h = theme::MarketRankStyle().rowHeight;
    for (int i = 0; i < _count; ++i) p.fillRect(QRectF(0, (i + 1) * h - usTabStyle().line, width(), usTabStyle().line), c.primaryDivider);
  }

private:
  int _count = 0;
};

}  // namespace

int USMarketRanking::esmitateHeight() {
  const theme::MarketRankStyle s;
  return int(kRows * s.rowHeight + s.footerHeight + 40);
}

USMarketRanking::USMarketRanking(MarketRankingType type, QWidget* parent) : QWidget(parent), _type(type) {
  setObjectName(QStringLiteral("usMarketRanking"));
  theme::AppTheme::repaintOnChange(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const l10n::L10n t;
  _header = new ListHeader({{t.marketTab_name_code()}, {t.marketTab_sort_column1()},
                            {MarketRankingTypeExtension::description(type), usTabStyle().changeColumn}});
  column->addWidget(_header);
  _rows = usRankList(this, [this] { MarketRoutes::push(QStringLiteral("/quotes/stock-ranking"), moreArguments()); });
  column->addWidget(_rows);
  _padding = new EmptyRows(this);
  column->addWidget(_padding);
  column->addStretch(1);
  // Made when its tab first shows: the cached answer, then the server's.
  loadCache();
  async::spawn([](QPointer<USMarketRanking> self) -> QCoro::Task<void> {
    if (self) (void)co_await self->loadData();
  }(this));
}

void USMarketRanking::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), theme::AppTheme::of(this).color().panelBackground);
}

int USMarketRanking::emptyRows() const { return static_cast<const EmptyRows*>(_padding)->count(); }

QVariantMap USMarketRanking::moreArguments() const {
  const auto r = MarketRankingTypeExtension::requestOf(_type);
  QVariantMap arguments{{QStringLiteral("title"), QStringLiteral("热门股票")},
                        {QStringLiteral("defaultSortField"), QVariant::fromValue(r.sortField)},
                        {QStringLiteral("defaultSortType"), QVariant::fromValue(r.sortType)}};
  if (r.phase) arguments.insert(QStringLiteral("defaultPhase"), QVariant::fromValue(*r.phase));
  return arguments;
}

void USMarketRanking::loadCache() {
  const auto r = MarketRankingTypeExtension::requestOf(_type);
  _list = quote::USMarketFetchHandler::getUSStockRankListFromCache(kRows, r.phase.value_or(USTradePhaseType::middleMarket),
                                                                  r.sortField, r.sortType);
  apply();
}

void USMarketRanking::apply() {
  if (_list.size() > std::size_t(kRows)) _list.resize(std::size_t(kRows));
  const auto r = MarketRankingTypeExtension::requestOf(_type);
  _header->setVisible(!_list.empty());
  const bool regular = !r.phase || r.phase == USTradePhaseType::middleMarket;
  _rows->setData(itemsOf(_list, r.phase, this), usRankSpec(_type, regular));
  static_cast<EmptyRows*>(_padding)->setCount(_list.empty() ? 0 : kRows - int(_list.size()));
}

QCoro::Task<bool> USMarketRanking::loadData() {
  const async::Alive alive = async::guard(this);
  const quint64 generation = ++_generation;
  const auto r = MarketRankingTypeExtension::requestOf(_type);
  auto answer = co_await quote::USMarketFetchHandler::getUSStockRankList(kRows, std::nullopt, 1, r.phase, r.sortField, r.sortType);
  if (!alive || generation != _generation) co_return answer.isSuccess();
  if (answer.isFailure()) co_return false;
  _list = answer.success().models;
  apply();
  co_return true;
}

TopRankings::TopRankings(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("usTopRankings"));
  theme::AppTheme::repaintOnChange(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const int count = int(utils::enumValues<MarketRankingType>().size());
  _tabs = new ui::TabController(count, 0, this, this);
  ui::CustomTabBar::Options o;
  for (MarketRankingType t : utils::enumValues<MarketRankingType>()) o.tabs << MarketRankingTypeExtension::description(t);
  o.tabController = _tabs;
  o.isScrollable = true;
  o.fontSize = 14;
  _bar = new ui::CustomTabBar(std::move(o), this);
  _bar->setFixedHeight(usTabStyle().tabBarHeight);
  column->addWidget(_bar);
  _view = new ui::TabBarView(
      _tabs,
      [](int index, QWidget* tabParent) -> QWidget* {
        return new USMarketRanking(utils::enumValues<MarketRankingType>()[std::size_t(index)], tabParent);
      },
      this);
  _view->setFixedHeight(USMarketRanking::esmitateHeight());
  column->addWidget(_view);
}

void TopRankings::paintEvent(QPaintEvent*) {
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.fillRect(rect(), c.panelBackground);
  p.fillRect(QRectF(0, usTabStyle().tabBarHeight - usTabStyle().line, width(), usTabStyle().line), c.primaryDivider);
}

USMarketRanking* TopRankings::ranking(int index) const { return qobject_cast<USMarketRanking*>(_view->page(index)); }

QCoro::Task<bool> TopRankings::loadData() {
  USMarketRanking* selected = ranking(_tabs->index());
  if (!selected) co_return false;
  co_return co_await selected->loadData();
}

}  // namespace qorvi::module::main2::market
