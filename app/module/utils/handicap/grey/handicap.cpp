#include "app/module/utils/handicap/grey/handicap.h"

#include "app/module/utils/handicap/hadicap_level_header.h"
#include "app/module/utils/handicap/level_badge.h"
#include "app/module/utils/handicap/level_columns.h"
#include "app/module/utils/handicap/level_list_frame.h"
#include "app/module/utils/handicap/level_lists.h"
#include "app/module/utils/handicap/level_press.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/capture/capture_controller.h"
#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/grey_handicap_style.h"
#include "app_theme/styles.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qorvi::module::handicap::grey {

namespace {

using quote::OrderListElement;

const theme::GreyHandicapStyle& greyStyle() {
  static const theme::GreyHandicapStyle s;
  return s;
}

bool subscribes(core::HandicapType layout) {
  return layout == core::HandicapType::horizontalGrey || layout == core::HandicapType::verticalGrey;
}

}  // namespace

enum class ListKind { pair, asks, bids };

// The rows of one list, read from the owner's book.
class Handicap::Rows final : public table::GridModel {
public:
  Rows(Handicap& owner, ListKind kind)
      : _owner(owner), _kind(kind),
        _ids(kind == ListKind::pair ? u'p' : kind == ListKind::asks ? u's' : u'b', kind == ListKind::asks) {}

  [[nodiscard]] int rowCount() const override { return _owner.rowsPerList(); }
  [[nodiscard]] int levelOf(int row) const { return _kind == ListKind::asks ? rowCount() - 1 - row : row; }
  [[nodiscard]] int rowOf(int level) const { return levelOf(level); }
  [[nodiscard]] ListKind kind() const { return _kind; }

  [[nodiscard]] QString rowIdentity(int row) const override {
    // Flashes follow symbol, side and level: another security never flashes.
    return _ids.at(_owner._config.symbol, row, rowCount());
  }

  void cell(int row, int column, table::GridCell& out) const override {
    const auto& t = theme::AppTheme::of(&_owner);
    const int level = levelOf(row);
    if (_kind == ListKind::pair) {
      _owner.pair(level).cell(column, out, t, _badges);
      return;
    }
    const HandicapDirection side = _kind == ListKind::asks ? HandicapDirection::sell : HandicapDirection::buy;
    const l10n::L10n texts = l10n::L10n::of(&_owner);
    _owner.single(side, level).cell(column, out, t, _badges,
                                    side == HandicapDirection::buy ? texts.tradeTab_handicap_buy()
                                                                   : texts.tradeTab_handicap_sell());
  }

private:
  Handicap& _owner;
  ListKind _kind;
  BadgeCache _badges;
  LevelRowIds _ids;
};

// What the capture takes: the title row and the panel background of the
// side-by-side book painted here, the bar and the lists laid out inside.
class Handicap::Body final : public QWidget {
public:
  explicit Body(bool horizontal) : _horizontal(horizontal) { theme::AppTheme::repaintOnChange(this); }

  [[nodiscard]] QRectF titleRect() const {
    return _horizontal ? QRectF(0, 0, width(), greyStyle().titleHeight) : QRectF();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    if (!_horizontal) return;
    const theme::GreyHandicapStyle& gs = greyStyle();
    const auto colors = theme::GreyHandicapStyle::colors(theme::AppTheme::of(this).color());
    QPainter p(this);
    const QRectF title = titleRect();
    p.fillRect(QRectF(0, title.bottom(), width(), height() - title.height()), colors.panelBg);
    QFont f = font();
    f.setPixelSize(gs.titlePixelSize);
    p.setFont(f);
    p.setPen(colors.titleFg);
    const l10n::L10n texts = l10n::L10n::of(this);
    const QRectF box = title.adjusted(gs.titleInsetH, 0, -gs.titleInsetH, 0);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texts.tradePage_handicapText1());
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, texts.tradePage_handicapText2());
  }

private:
  bool _horizontal;
};

Handicap::Handicap(Config config, QWidget* parent, quote::GreyMarketQuoteProvider* provider, clock::Clock& clock)
    : QWidget(parent),
      _config(std::move(config)),
      _provider(provider),
      _clock(clock),
      _press(std::make_unique<LevelPress>(this, clock)) {
  setObjectName(QStringLiteral("greyHandicap"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  build();
  subscribe();
}

Handicap::~Handicap() {
  unsubscribe();
  // The lists go before the rows they read.
  delete _capture;
}

double Handicap::bidShare(const std::vector<OrderListElement>& asks, const std::vector<OrderListElement>& bids) {
  if (asks.empty() || bids.empty()) return 0.5;
  const double bid = static_cast<double>(bids.front().volume.value_or(0));
  const double ask = static_cast<double>(asks.front().volume.value_or(0));
  const double share = bid / (bid + ask);
  return std::isfinite(share) ? share : 0.5;
}

OrderListElement Handicap::entry(HandicapDirection side, int level) const {
  const auto& list = side == HandicapDirection::buy ? _config.bids : _config.asks;
  if (level < 0 || level >= static_cast<int>(list.size())) return {};
  return list[static_cast<std::size_t>(level)];
}

LevelPair Handicap::pair(int level) const {
  return {level, entry(HandicapDirection::sell, level), entry(HandicapDirection::buy, level), _config.referencePrice};
}

LevelSingle Handicap::single(HandicapDirection side, int level) const {
  return {level, side, entry(HandicapDirection::sell, level), entry(HandicapDirection::buy, level),
          _config.referencePrice};
}

void Handicap::tapLevel(HandicapDirection side, int level) {
  if (_config.onLevelTap) _config.onLevelTap(entry(side, level));
}

int Handicap::rowOf(HandicapDirection side, int level, table::GridView** view) const {
  if (isHorizontal()) {
    *view = _pairList;
    return level;
  }
  if (side == HandicapDirection::buy) {
    *view = _bidList;
    return level;
  }
  *view = _askList;
  return _askRows ? _askRows->rowOf(level) : level;
}

void Handicap::setConfig(Config config) {
  const Config old = std::exchange(_config, std::move(config));
  const bool symbolChanged = old.symbol != _config.symbol;
  if (symbolChanged || subscribes(old.layout) != subscribes(_config.layout)) {
    unsubscribe();
    subscribe();
  }
  if (old.layout != _config.layout) {
    build();
    return;
  }
  if (symbolChanged) {
    // The new security's first values are a baseline, never a change.
    for (table::GridView* v : {_pairList.data(), _askList.data(), _bidList.data()}) {
      if (v) v->reset();
    }
    noteAll();
  } else {
    // Every price is tinted against the reference: a new one recolours all.
    const bool recolour = old.referencePrice != _config.referencePrice;
    const auto before = [&old](HandicapDirection side, int level) {
      const auto& list = side == HandicapDirection::buy ? old.bids : old.asks;
      return level < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(level)] : OrderListElement{};
    };
    for (int level = 0; level < rowsPerList(); ++level) {
      for (HandicapDirection side : {HandicapDirection::buy, HandicapDirection::sell}) {
        if (!recolour && before(side, level) == entry(side, level)) continue;
        noteLevel(side, level);
      }
    }
  }
  if (_header) _header->setRatio(bidShare(_config.asks, _config.bids));
}

void Handicap::noteAll() {
  for (int level = 0; level < rowsPerList(); ++level) {
    for (HandicapDirection side : {HandicapDirection::buy, HandicapDirection::sell}) noteLevel(side, level);
  }
}

void Handicap::noteLevel(HandicapDirection side, int level) {
  table::GridView* view = nullptr;
  const int row = rowOf(side, level, &view);
  if (!view) return;
  const auto& t = theme::AppTheme::of(this);
  // Each value flashes in a box of its own, for a second.
  table::FlashLook look = levelFlashLook(t);
  look.fullBorder = true;
  look.hold = t.styles().handicapLevelCell.flashHold;
  const bool pair = isHorizontal();
  const int volumeColumn = pair ? LevelPair::firstColumn(side) + 1 : int(LevelSingle::volume);
  const OrderListElement e = entry(side, level);
  const auto asValue = [](const std::optional<qint64>& v) {
    return v ? std::optional<double>(static_cast<double>(*v)) : std::nullopt;
  };
  view->noteValue(row, volumeColumn, asValue(e.volume), look);
  view->noteValue(row, volumeColumn + 1, asValue(e.number), look);
  ++_rowUpdates;
  view->updateRow(row);
}

void Handicap::subscribe() {
  if (_subscription || !subscribes(_config.layout) || _config.symbol.isEmpty()) return;
  quote::GreyMarketQuoteProvider& provider = _provider ? *_provider : quote::GreyMarketQuoteProvider::shared();
  _subscription = provider.subscribeQuote(_config.symbol);
}

void Handicap::unsubscribe() {
  if (_subscription) std::exchange(_subscription, nullptr)->cancel();
}

void Handicap::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The page's controller is known once the book sits in the page.
  updateCapture();
}

void Handicap::updateCapture() {
  if (!_capture) return;
  ui::CaptureController* controller = ui::CaptureController::of(this);
  _capture->updateOptions({.enabled = controller != nullptr, .controller = controller, .index = kCaptureIndex});
}

void Handicap::build() {
  // The old lists go before the rows they read.
  delete _capture;
  _bars.clear();
  _pairList = _askList = _bidList = nullptr;
  _header = nullptr;
  _pairRows.reset();
  _askRows.reset();
  _bidRows.reset();
  const auto& t = theme::AppTheme::of(this);
  const auto& ls = t.styles().handicapLevel;
  const theme::GreyHandicapStyle& gs = greyStyle();

  auto* body = new Body(isHorizontal());
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, isHorizontal() ? qRound(gs.titleHeight) : 0, 0, 0);
  column->setSpacing(0);

  auto makeList = [&](Rows* rows) {
    auto* view = makeLevelList(rows, _clock);
    view->installEventFilter(this);
    connect(view, &table::GridView::tapped, this, [this, view](const table::GridHit& hit) { onTapped(view, hit); });
    connect(view, &table::GridView::pressed, this, [this, view](const table::GridHit& hit) { onPressed(view, hit); });
    return view;
  };

  _header = new HadicapLevelHeader(!isHorizontal());
  _header->setRatio(bidShare(_config.asks, _config.bids));
  if (isHorizontal()) {
    _pairRows = std::make_unique<Rows>(*this, ListKind::pair);
    _pairList = makeList(_pairRows.get());
    const QMargins inset(qRound(ls.pairInsetH), qRound(ls.pairInsetV), qRound(ls.pairInsetH), qRound(ls.pairInsetV));
    auto* frame = new LevelListFrame(_pairList, std::nullopt, inset);
    _pairList->setFixedHeight(qRound(rowsPerList() * ls.pairRowHeight));
    column->addWidget(_header);
    column->addWidget(frame);
    column->addStretch(1);
    setMinimumHeight(0);
  } else {
    _askRows = std::make_unique<Rows>(*this, ListKind::asks);
    _bidRows = std::make_unique<Rows>(*this, ListKind::bids);
    _askList = makeList(_askRows.get());
    _bidList = makeList(_bidRows.get());
    const int full = qRound(rowsPerList() * ls.singleRowHeight);
    // Each list scrolls on its own when squeezed, with the thin bar shown
    // while the pointer is over it.
    auto barred = [&](table::GridView* v) {
      auto* bar = new ui::MouseDetectorScrollBar(v, nullptr, _clock);
      bar->setFixedHeight(full);
      _bars.push_back(bar);
      return bar;
    };
    const int gap = qRound(ls.singleHeaderGap);
    column->addWidget(
        stackedSideHost(new LevelListFrame(barred(_askList), HandicapDirection::sell, QMargins(0, 0, 0, gap)),
                        HandicapDirection::sell),
        1);
    column->addWidget(_header);
    column->addWidget(
        stackedSideHost(new LevelListFrame(barred(_bidList), HandicapDirection::buy, QMargins(0, gap, 0, 0)),
                        HandicapDirection::buy),
        1);
    // The lists are sized by fitLists: the least height is theirs at 173, not
    // whatever they were last given.
    setMinimumHeight(2 * qRound(ls.singleListMinHeight) + _header->sizeHint().height() + 2 * gap);
  }
  _body = body;
  _capture = new ui::CaptureDetector(body, {.enabled = false, .controller = nullptr, .index = kCaptureIndex});
  layout()->addWidget(_capture);
  updateCapture();
  relayoutColumns();
  fitLists();
  noteAll();
  scrollAsksToEnd();
}

void Handicap::scrollAsksToEnd() {
  if (!_askList) return;
  // Level 1 sits next to the bar. After the list's own resize has settled.
  QPointer<table::GridView> asks = _askList;
  QMetaObject::invokeMethod(
      this, [asks] { if (asks) asks->setVerticalOffset(asks->maxVerticalOffset()); }, Qt::QueuedConnection);
}

void Handicap::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitLists();
}

void Handicap::fitLists() {
  if (_bars.isEmpty() || !_header) return;
  // Ten rows a side when there is room, else the two share it down to their
  // least height and scroll.
  const auto& ls = theme::AppTheme::of(this).styles().handicapLevel;
  const int full = qRound(rowsPerList() * ls.singleRowHeight);
  const int room = (height() - _header->sizeHint().height() - 2 * qRound(ls.singleHeaderGap)) / 2;
  const int h = std::clamp(room, qRound(ls.singleListMinHeight), full);
  for (const auto& bar : _bars) {
    if (bar) bar->setFixedHeight(h);
  }
}

void Handicap::relayoutColumns() {
  const auto& t = theme::AppTheme::of(this);
  const auto& cs = t.styles().handicapLevelCell;
  const auto& ls = t.styles().handicapLevel;
  const theme::GreyHandicapStyle& gs = greyStyle();
  const qreal countW = countColumnWidth(font(), gs.cellPixelSize, cs);
  auto specFor = [&](table::GridView* view, qreal rowHeight) {
    table::GridSpec spec;
    spec.scrollsSideways = false;
    spec.rowHeight = rowHeight;
    spec.rowCursor = Qt::PointingHandCursor;
    spec.wheelScrollsBody = !isHorizontal();
    // From the view's own size: on its resize the viewport still has the old one.
    const qreal w = view->maximumViewportSize().width();
    if (view == _pairList) {
      appendPairColumns(spec.columns, w, countW, ls, cs);
    } else {
      appendSingleColumns(spec.columns, w, countW + ls.singleSidePadding, font(), ls, cs);
    }
    spec.rowPainter = [this, view](QPainter& p, const QRectF& box, int row) {
      // The press highlight of a half, under its texts.
      _press->paint(p, box, view, row);
      return false;
    };
    view->setSpec(std::move(spec));
  };
  if (_pairList) specFor(_pairList, ls.pairRowHeight);
  if (_askList) specFor(_askList, ls.singleRowHeight);
  if (_bidList) specFor(_bidList, ls.singleRowHeight);
}

std::optional<std::pair<HandicapDirection, int>> Handicap::levelAt(const table::GridView* view,
                                                                    const table::GridHit& hit) const {
  if (!hit.isRow() || hit.column < 0) return std::nullopt;
  if (view == _pairList) {
    const std::optional<HandicapDirection> side = LevelPair::sideAt(hit.column);
    if (!side) return std::nullopt;
    return std::pair{*side, hit.row};
  }
  if (hit.column < LevelSingle::price) return std::nullopt;
  if (view == _askList && _askRows) return std::pair{HandicapDirection::sell, _askRows->levelOf(hit.row)};
  if (view == _bidList) return std::pair{HandicapDirection::buy, hit.row};
  return std::nullopt;
}

void Handicap::onPressed(table::GridView* view, const table::GridHit& hit) {
  const auto at = levelAt(view, hit);
  if (!at) return;
  // The price and the statistics of a side light up apart.
  const int first = view == _pairList ? LevelPair::firstColumn(at->first) : int(LevelSingle::price);
  const bool pricePart = hit.column == first;
  const QRectF a = view->cellRect(hit.row, pricePart ? first : first + 1);
  const QRectF b = view->cellRect(hit.row, pricePart ? first : first + 2);
  const HandicapLevelItem item = view == _pairList ? pair(at->second).item(at->first) : single(at->first, at->second).item();
  _press->press(view, hit.row, QRectF(a.left(), 0, b.right() - a.left(), 0), item.highlightColor(theme::AppTheme::of(this)));
}

void Handicap::onTapped(table::GridView* view, const table::GridHit& hit) {
  _press->release(view);
  if (const auto at = levelAt(view, hit)) tapLevel(at->first, at->second);
}

bool Handicap::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && (watched == _pairList || watched == _askList || watched == _bidList)) {
    relayoutColumns();
    if (watched == _askList) scrollAsksToEnd();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qorvi::module::handicap::grey
