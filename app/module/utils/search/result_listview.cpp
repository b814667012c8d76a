#include "app/module/utils/search/result_listview.h"

#include "app/core/utils/symbol_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/text/txt_overlay_on_flow.h"
#include "app_core/log/qorv_log.h"
#include "app_core/utils/string_utils.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/icon_glyph.h"
#include "async/spawn.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace qorvi::module::search {

namespace {

constexpr char16_t kMoreGlyph = 58897;

QFont pixelFont(const QWidget* w, int px, bool bold = false) {
  QFont f = w->font();
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

// Draws `text` from `x` on the baseline with every occurrence of the
// highlight words in `highlight`; answers the width drawn.
qreal drawHighlighted(QPainter& p, const QString& text, const QStringList& words, qreal x, qreal baseline,
                      const QColor& normal, const QColor& highlight) {
  QList<bool> marked(text.size(), false);
  for (const QString& word : words) {
    if (word.isEmpty()) continue;
    for (qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0; at = text.indexOf(word, at + 1, Qt::CaseInsensitive)) {
      for (qsizetype i = at; i < at + word.size() && i < text.size(); ++i) marked[i] = true;
    }
  }
  const QFontMetricsF fm(p.font());
  qreal cursor = x;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = start;
    while (end < text.size() && marked[end] == marked[start]) ++end;
    const QString run = text.mid(start, end - start);
    p.setPen(marked[start] ? highlight : normal);
    p.drawText(QPointF(cursor, baseline), run);
    cursor += fm.horizontalAdvance(run);
    start = end;
  }
  return cursor - x;
}

}  // namespace

ResultListStyle ResultListStyle::of(const QWidget* widget) {
  const theme::AppTheme& t = theme::AppTheme::of(widget);
  const theme::CustomColor& c = t.color();
  ResultListStyle s;
  s.background = c.contentBackground;
  s.selected = c.tintBackground;
  s.hover = c.hoverBackground;
  s.text = c.primaryText;
  s.secondaryText = c.secondaryText;
  s.highlight = c.primary;
  s.divider = c.primaryDivider;
  return s;
}

QRect ResultRowsLayout::rowRect(int row, int width, int scroll) const {
  return {0, row * ResultListStyle::kRowHeight - scroll, width, ResultListStyle::kRowHeight};
}

QRect ResultRowsLayout::moreRect(int row, int width, int scroll, int moreWidth) const {
  const QRect r = rowRect(row, width, scroll);
  return {r.right() - ResultListStyle::kRight - moreWidth, r.top(), moreWidth + ResultListStyle::kRight, r.height()};
}

ResultRowsLayout::Hit ResultRowsLayout::hitTest(QPoint point, int width, int scroll, const std::function<int(int)>& moreWidthOf) const {
  if (point.x() < 0 || point.x() >= width || point.y() < 0) return {};
  const int row = (point.y() + scroll) / ResultListStyle::kRowHeight;
  if (row < 0 || row >= _rows) return {};
  const int more = moreWidthOf ? moreWidthOf(row) : 0;
  if (more > 0 && moreRect(row, width, scroll, more).contains(point)) return {row, Part::more};
  return {row, Part::row};
}

ResultRowsView::ResultRowsView(ResultListview& owner, int tab, QWidget* parent)
    : QAbstractScrollArea(parent), _owner(owner), _tab(tab) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_Hover);
  verticalScrollBar()->setSingleStep(ResultListStyle::kRowHeight);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
  _spinner = new QTimer(this);
  _spinner->setInterval(80);
  connect(_spinner, &QTimer::timeout, this, [this] {
    _spinnerPhase = (_spinnerPhase + 1) % 12;
    viewport()->update();
  });
}

int ResultRowsView::scrollOffset() const { return verticalScrollBar()->value(); }
void ResultRowsView::jumpTo(int offset) { verticalScrollBar()->setValue(offset); }
int ResultRowsView::viewportHeight() const { return viewport()->height(); }

ResultRowsView::Shows ResultRowsView::shows() const {
  if (_owner.loading()) return Shows::loading;
  if (_tab == ResultListview::composite && _owner.isClassified()) {
    if (!_owner.resultIsNotEmpty()) return Shows::empty;
  } else if (_owner.rowCount(_tab) == 0) {
    return Shows::empty;
  }
  return Shows::rows;
}

void ResultRowsView::relayout() {
  _layout = ResultRowsLayout(shows() == Shows::rows ? _owner.rowCount(_tab) : 0);
  if (_namePopup) updateNamePopup();
  verticalScrollBar()->setRange(0, std::max(0, _layout.contentHeight() - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
  if (shows() == Shows::loading) _spinner->start();
  else _spinner->stop();
  viewport()->update();
}

void ResultRowsView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  relayout();
}

int ResultRowsView::moreWidth() const {
  const QFontMetrics fm(pixelFont(this, ResultListStyle::kFontPx));
  return fm.horizontalAdvance(l10n::L10n::of(this).search_part_more()) + 2 + ResultListStyle::kFontPx;
}

bool ResultRowsView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Paint) {
    paintEvent(static_cast<QPaintEvent*>(event));
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void ResultRowsView::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const ResultListStyle s = ResultListStyle::of(this);
  p.fillRect(viewport()->rect(), s.background);
  const Shows what = shows();
  if (what != Shows::rows) {
    paintStateView(p, s, what == Shows::loading);
    return;
  }
  const int scroll = scrollOffset();
  const int first = std::max(0, scroll / ResultListStyle::kRowHeight);
  const int last = std::min(_layout.rowCount() - 1, (scroll + viewport()->height()) / ResultListStyle::kRowHeight);
  for (int row = first; row <= last; ++row) paintRow(p, s, row, _layout.rowRect(row, viewport()->width(), scroll));
}

void ResultRowsView::paintStateView(QPainter& p, const ResultListStyle& s, bool loading) const {
  const QRect box(0, 0, viewport()->width(), ResultListStyle::kStateViewHeight);
  p.setFont(pixelFont(this, ResultListStyle::kFontPx));
  p.setPen(s.secondaryText);
  if (!loading) {
    p.drawText(box, Qt::AlignCenter, l10n::L10n::of(this).tradePage_search_nothing());
    return;
  }
  // A spinner of radius 10 above the text.
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(box.center().x(), box.top() + 26);
  for (int i = 0; i < 12; ++i) {
    QColor tick = s.secondaryText;
    tick.setAlphaF(0.15 + 0.85 * ((i + 12 - _spinnerPhase) % 12) / 11.0);
    p.save();
    p.translate(centre);
    p.rotate(i * 30.0);
    p.setPen(QPen(tick, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -5), QPointF(0, -10));
    p.restore();
  }
  p.setPen(s.secondaryText);
  p.drawText(QRect(box.left(), box.top() + 42, box.width(), 20), Qt::AlignHCenter | Qt::AlignTop,
             l10n::L10n::of(this).tradePage_searching());
}

void ResultRowsView::paintRow(QPainter& p, const ResultListStyle& s, int row, const QRect& rect) const {
  const SearchResultItemPtr item = _owner.rowAt(_tab, row);
  if (!item) {
    app_core::QORVLog::error(QStringLiteral("search result row %1 outside the list").arg(row));
    return;
  }
  const bool selected = _owner.currentListView() == this && _owner.selectedIndex() == row;
  if (selected) p.fillRect(rect, s.selected);
  else if (_hovered == row) p.fillRect(rect, s.hover);
  const QFont font = pixelFont(this, ResultListStyle::kFontPx);
  const QFontMetricsF fm(font);
  const qreal baseline = rect.top() + (rect.height() + fm.ascent() - fm.descent()) / 2.0;
  qreal x = rect.left() + ResultListStyle::kLeft;
  const qreal right = rect.right() - ResultListStyle::kRight;
  switch (item->itemType()) {
    case SearchResultItemType::headItem: {
      const auto& head = static_cast<const SearchResultHeadItem&>(*item);
      if (head.topLine) p.fillRect(QRectF(rect.left(), rect.top(), rect.width(), 1), s.divider);
      p.setFont(pixelFont(this, ResultListStyle::kFontPx, true));
      p.setPen(s.text);
      p.drawText(QPointF(x, baseline), head.title ? head.title(const_cast<ResultRowsView*>(this)) : QString());
      if (head.hasMore) {
        const QString more = l10n::L10n::of(this).search_part_more();
        const QFont glyph = theme::iconFont(ResultListStyle::kFontPx);
        const qreal glyphWidth = QFontMetricsF(glyph).horizontalAdvance(QString(QChar(kMoreGlyph)));
        p.setFont(glyph);
        p.setPen(s.secondaryText);
        p.drawText(QPointF(right - glyphWidth, baseline), QString(QChar(kMoreGlyph)));
        p.setFont(font);
        p.drawText(QPointF(right - glyphWidth - 2 - fm.horizontalAdvance(more), baseline), more);
      }
      return;
    }
    case SearchResultItemType::companyItem: {
      const auto& company = static_cast<const FundCompanyItem&>(*item);
      static const QPixmap icon(QStringLiteral(":/assets/images/fund_company_icon.png"));
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawPixmap(QRectF(x, rect.top() + (rect.height() - ResultListStyle::kIconPx) / 2.0, ResultListStyle::kIconPx,
                          ResultListStyle::kIconPx),
                   icon, icon.rect());
      x += ResultListStyle::kIconPx + ResultListStyle::kGap;
      p.setFont(font);
      const QString name = fm.elidedText(company.name(locale()), Qt::ElideRight, right - x);
      drawHighlighted(p, name, company.nameHighlight, x, baseline, s.text, s.highlight);
      return;
    }
    case SearchResultItemType::assetItem: {
      const auto& asset = static_cast<const AssetInfoItem&>(*item);
      const QString tagSymbol = QStringLiteral("x.") + asset.market.toLower();
      const QSizeF tag = core::SymbolUtils::marketTagSize(tagSymbol, font);
      core::SymbolUtils::paintMarketTag(p, QPointF(x, rect.top() + (rect.height() - tag.height()) / 2.0), tagSymbol, font);
      const NameCell name = nameCellOf(asset, rect, font);
      p.setFont(font);
      const qreal drawn = drawHighlighted(p, name.shown, asset.nameHighlight, name.rect.left(), baseline, s.text, s.highlight);
      drawHighlighted(p, asset.assetId.toUpper(), asset.assetIdHighlight, name.rect.left() + drawn + ResultListStyle::kGap,
                      baseline, s.secondaryText, s.highlight);
      return;
    }
  }
}

ResultRowsView::NameCell ResultRowsView::nameCellOf(const AssetInfoItem& asset, const QRect& rowRect, const QFont& font) const {
  const QFontMetricsF fm(font);
  const QString tagSymbol = QStringLiteral("x.") + asset.market.toLower();
  const qreal x = rowRect.left() + ResultListStyle::kLeft + core::SymbolUtils::marketTagSize(tagSymbol, font).width() +
                  ResultListStyle::kGap;
  const qreal right = rowRect.right() - ResultListStyle::kRight;
  const qreal codeWidth = fm.horizontalAdvance(asset.assetId.toUpper());
  const qreal room = std::max<qreal>(0, right - x - ResultListStyle::kGap - codeWidth);
  NameCell cell;
  cell.full = app_core::toSBC(asset.getDisplayName(const_cast<ResultRowsView*>(this)));
  cell.shown = fm.elidedText(cell.full, Qt::ElideRight, room);
  cell.rect = QRectF(x, rowRect.top(), std::min(room, fm.horizontalAdvance(cell.shown)), rowRect.height());
  return cell;
}

ResultRowsView::~ResultRowsView() {
  if (_namePopup) _namePopup->remove();
}

void ResultRowsView::updateNamePopup() {
  if (_namePopup) _namePopup->remove();
  _namePopup.reset();
  const SearchResultItemPtr item = _hovered >= 0 && shows() == Shows::rows ? _owner.rowAt(_tab, _hovered) : nullptr;
  if (!item || item->itemType() != SearchResultItemType::assetItem) return;
  const QRect row = _layout.rowRect(_hovered, viewport()->width(), scrollOffset());
  const NameCell cell = nameCellOf(static_cast<const AssetInfoItem&>(*item), row, pixelFont(this, ResultListStyle::kFontPx));
  if (cell.shown == cell.full) return;
  _namePopup = ui::showOverflowPopup(viewport(), cell.rect, cell.full);
}

void ResultRowsView::mouseMoveEvent(QMouseEvent* event) {
  const auto hit = _layout.hitTest(event->position().toPoint(), viewport()->width(), scrollOffset(), {});
  if (hit.row != _hovered) {
    _hovered = hit.row;
    viewport()->setCursor(_hovered >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    viewport()->update();
    updateNamePopup();
  }
  QAbstractScrollArea::mouseMoveEvent(event);
}

void ResultRowsView::leaveEvent(QEvent* event) {
  _hovered = -1;
  viewport()->update();
  updateNamePopup();
  QAbstractScrollArea::leaveEvent(event);
}

void ResultRowsView::scrollContentsBy(int dx, int dy) {
  QAbstractScrollArea::scrollContentsBy(dx, dy);
  // The row under the pointer moved away from its name.
  if (_namePopup) updateNamePopup();
}

void ResultRowsView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const auto moreOf = [this](int row) {
    const SearchResultItemPtr item = _owner.rowAt(_tab, row);
    if (!item || item->itemType() != SearchResultItemType::headItem) return 0;
    return static_cast<const SearchResultHeadItem&>(*item).hasMore ? moreWidth() : 0;
  };
  const auto hit = _layout.hitTest(event->position().toPoint(), viewport()->width(), scrollOffset(), moreOf);
  if (hit.row < 0) return;
  const SearchResultItemPtr item = _owner.rowAt(_tab, hit.row);
  if (item && item->itemType() == SearchResultItemType::headItem) {
    if (hit.part == ResultRowsLayout::Part::more) _owner.switchToSection(static_cast<const SearchResultHeadItem&>(*item).isStock);
    return;
  }
  _owner.activate(_tab, hit.row);
}

ResultListview::ResultListview(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  if (_options.controller) _options.controller->attach(this);
  async::spawn(quote::GreyMarketQuoteProvider::shared().fetchGreyMarketListOnSearch());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* stack = new QStackedLayout;
  _stack = stack;
  if (_options.classified) {
    _tabController = new ui::TabController(3, 0, this, this);
    const l10n::L10n texts = l10n::L10n::of(this);
    ui::CustomTabBar::Options bar;
    bar.tabs = {texts.search_tab_composite(), texts.search_tab_stocks(), texts.search_tab_funds()};
    bar.tabController = _tabController;
    bar.isScrollable = true;
    bar.fontSize = 14;
    bar.horizontalPadding = 12;
    bar.labelMaxWidth = ResultListStyle::kTabLabelMaxWidth;
    _tabBar = new ui::CustomTabBar(bar, this);
    _tabBar->setFixedHeight(ResultListStyle::kTabBarHeight);
    column->addWidget(_tabBar);
    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setObjectName(QStringLiteral("searchResultDivider"));
    column->addWidget(divider);
    for (int tab = 0; tab < 3; ++tab) {
      _views[tab] = new ResultRowsView(*this, tab, this);
      // The hover scroll bar wraps the list.
      stack->addWidget(new ui::MouseDetectorScrollBar(_views[tab], this));
    }
    connect(_tabController, &ui::TabController::changed, this, [this] { onTabChanged(); });
  } else {
    _views[stocks] = new ResultRowsView(*this, stocks, this);
    stack->addWidget(new ui::MouseDetectorScrollBar(_views[stocks], this));
  }
  column->addLayout(stack, 1);
  _themeWatch = theme::AppTheme::repaintOnChange(this);
  // Grey-list flags are read when a row is chosen; the rows repaint when it changes.
  connect(&quote::GreyMarketQuoteProvider::shared(), &state::ChangeNotifier::changed, this, [this] { update(); });
  setData(_options.loading, _options.compositeList, _options.stocks, _options.funds);
  _selected = defaultSelectIndex();
}

ResultListview::~ResultListview() {
  if (_options.controller) _options.controller->detach(this);
}

void ResultListview::setData(bool loading, QList<SearchResultItemPtr> compositeList, QList<AssetInfoItem> stockList,
                             QList<AssetInfoItem> fundList) {
  _options.loading = loading;
  _options.compositeList = std::move(compositeList);
  _options.stocks = std::move(stockList);
  _options.funds = std::move(fundList);
  _stockRows.clear();
  for (const AssetInfoItem& a : _options.stocks) _stockRows << std::make_shared<AssetInfoItem>(a);
  _fundRows.clear();
  for (const AssetInfoItem& a : _options.funds) _fundRows << std::make_shared<AssetInfoItem>(a);
  refreshViews();
}

void ResultListview::refreshViews() {
  for (ResultRowsView* v : _views) {
    if (v) v->relayout();
  }
}

void ResultListview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const ResultListStyle s = ResultListStyle::of(this);
  p.fillRect(rect(), s.background);
  if (_tabBar) p.fillRect(QRect(0, ResultListStyle::kTabBarHeight, width(), 1), s.divider);
}

SearchResultItemPtr ResultListview::rowAt(int tab, int row) const {
  const QList<SearchResultItemPtr>& list = tab == composite ? _options.compositeList : tab == stocks ? _stockRows : _fundRows;
  return row >= 0 && row < list.size() ? list[row] : nullptr;
}

int ResultListview::rowCount(int tab) const { return listLength(static_cast<TabType>(tab)); }

int ResultListview::listLength(TabType tab) const {
  switch (tab) {
    case composite: return static_cast<int>(_options.compositeList.size());
    case stocks: return static_cast<int>(_options.stocks.size());
    case funds: return static_cast<int>(_options.funds.size());
  }
  return 0;
}

bool ResultListview::resultIsNotEmpty() const {
  return !_options.stocks.isEmpty() || !_options.funds.isEmpty() || !_options.compositeList.isEmpty();
}

std::optional<ResultListview::TabType> ResultListview::currentTabType() const {
  if (!_tabController) return std::nullopt;
  const int index = _tabController->index();
  if (index < 0 || index > 2) return std::nullopt;
  return static_cast<TabType>(index);
}

int ResultListview::defaultSelectIndex() const {
  return _options.classified && currentTabType() == composite && resultIsNotEmpty() ? 1 : 0;
}

ResultRowsView* ResultListview::listView(TabType tab) const { return _views[tab]; }

ResultRowsView* ResultListview::currentListView() const {
  if (!_options.classified) return _views[stocks];
  const auto tab = currentTabType();
  return tab ? _views[*tab] : nullptr;
}

bool ResultListview::inGreyList(const QString& symbol) {
  return quote::GreyMarketQuoteProvider::shared().states().isInGreyList(symbol);
}

void ResultListview::onTabChanged() {
  const int index = _tabController->index();
  _stack->setCurrentIndex(index);
  if (index == _lastTab) return;
  _lastTab = index;
  _selected = defaultSelectIndex();
  refreshViews();
  if (_options.onTab) {
    static constexpr SearchAssetType kinds[] = {SearchAssetType::all, SearchAssetType::assetInfo, SearchAssetType::fund};
    if (index >= 0 && index <= 2) _options.onTab(kinds[index]);
  }
}

void ResultListview::resetSelect() {
  _selected = defaultSelectIndex();
  refreshViews();
}

void ResultListview::previousItem() {
  if (_selected <= 0) return;
  ResultRowsView* view = currentListView();
  --_selected;
  if (view && view->scrollOffset() > _selected * ResultListStyle::kRowHeight) view->jumpTo(_selected * ResultListStyle::kRowHeight);
  refreshViews();
}

void ResultListview::nextItem() {
  int length = 0;
  if (_options.classified) {
    const auto tab = currentTabType();
    if (!tab) return;
    length = listLength(*tab);
  } else {
    length = static_cast<int>(_options.stocks.size());
  }
  if (_selected >= length - 1) return;
  ++_selected;
  if (ResultRowsView* view = currentListView()) {
    const int target = _selected * ResultListStyle::kRowHeight - view->viewportHeight() + ResultListStyle::kRowHeight;
    if (view->scrollOffset() < target) view->jumpTo(target);
  }
  refreshViews();
}

void ResultListview::selectItem() {
  const int tab = _options.classified ? (currentTabType() ? *currentTabType() : -1) : stocks;
  if (tab < 0) return;
  const SearchResultItemPtr item = rowAt(tab, _selected);
  if (!item) return;
  if (item->itemType() == SearchResultItemType::headItem) {
    const auto& head = static_cast<const SearchResultHeadItem&>(*item);
    if (head.hasMore) switchToSection(head.isStock);
    return;
  }
  activate(tab, _selected);
}

void ResultListview::activate(int tab, int row) {
  const SearchResultItemPtr item = rowAt(tab, row);
  if (!item) return;
  if (item->itemType() == SearchResultItemType::assetItem) {
    const auto& asset = static_cast<const AssetInfoItem&>(*item);
    if (_options.onItem) _options.onItem(asset, inGreyList(asset.assetId));
  } else if (item->itemType() == SearchResultItemType::companyItem) {
    if (_options.onCompany) _options.onCompany(static_cast<const FundCompanyItem&>(*item).fundCompanyHant);
  }
}

void ResultListview::switchToSection(bool stockSection) {
  if (_tabController) _tabController->animateTo(stockSection ? stocks : funds);
}

}  // namespace qorvi::module::search
