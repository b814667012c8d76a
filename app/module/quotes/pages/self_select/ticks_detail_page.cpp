#include "app/module/quotes/pages/self_select/ticks_detail_page.h"

#include "app/module/quotes/pages/self_select/stock_handicap_view_model.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/quote/message/dispatcher.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app_theme/app_theme.h"
#include "app_theme/stock_handicap_style.h"
#include "async/spawn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace qorvi::module::quotes {

namespace {

constexpr int kTicksColumn = static_cast<int>(TicksDetailViewModel::kColumnWidth);
constexpr int kTicksRow = static_cast<int>(TicksDetailViewModel::kRowHeight);
// A column and the divider after it; sizes are the same in every theme.
const int kTicksColumnStep = kTicksColumn + theme::TicksGridStyle{}.line;
// Paints of a tile drawn directly before it is kept as an image.
constexpr int kDirectPaints = 2;

}  // namespace

TicksGridView::TicksGridView(TicksDetailViewModel& model, StockHandicapViewModel* handicap, QWidget* parent)
    : QWidget(parent),
      _model(model),
      _handicap(handicap),
      _texts(std::make_shared<ticks::TickRowTexts>(model.symbol(), ticks::TickRowTexts::Look::full)) {
  setObjectName(QStringLiteral("ticksGrid"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  _frame.setSingleShot(true);
  _frame.setTimerType(Qt::PreciseTimer);
  connect(&_frame, &QTimer::timeout, this, [this] {
    _paintPending = true;
    update();
  });
  _sincePaint.start();
  if (_handicap) connect(_handicap, &StockHandicapViewModel::changed, this, [this] { schedulePaint(); });
}

std::optional<double> TicksGridView::preClose() const {
  if (!_handicap || !_handicap->quoteModel()) return std::nullopt;
  return QuoteModelFieldDisplay::preClose(*_handicap->quoteModel());
}

int TicksGridView::maxHorizontalOffset() const {
  return std::max(0, _model.columnCount() * kTicksColumnStep - width());
}

void TicksGridView::setHorizontalOffset(int offset) {
  const int clamped = std::clamp(offset, 0, maxHorizontalOffset());
  if (clamped != _offset) {
    _offset = clamped;
    schedulePaint();
  }
  maybeLoadMore();
}

void TicksGridView::maybeLoadMore() {
  if (maxHorizontalOffset() - _offset > kLoadMoreThreshold) return;
  if (!_model.hasMore() || _model.isLoading()) return;
  // Once per half second however fast the scroll goes.
  if (_sinceLoadMore.isValid() && _sinceLoadMore.elapsed() < kLoadMoreIntervalMs) return;
  if (_offset == 0 && maxHorizontalOffset() == 0) return;  // nothing scrolled: the fill check's job
  _sinceLoadMore.restart();
  ++_loadMoreCalls;
  QPointer<TicksDetailViewModel> model(&_model);
  async::spawn([model]() -> QCoro::Task<> {
    if (!model) co_return;
    QCoro::Task<void> more = model->loadMore(TicksDetailViewModel::kPageSize);
    co_await std::move(more);
  });
}

void TicksGridView::modelChanged() {
  _model.calculateRowAndColumn(width(), height());
  if (_model.latestSerial() != _flashSerial) {
    _flashSerial = _model.latestSerial();
    _flash.restart();
  }
  _offset = std::clamp(_offset, 0, maxHorizontalOffset());
  schedulePaint();
}

void TicksGridView::schedulePaint() {
  // One paint a frame: the next waits for the last to be drawn and for the
  // frame's time to pass since it was.
  if (_frame.isActive() || _paintPending) return;
  const qint64 since = _sincePaint.elapsed();
  _frame.start(static_cast<int>(std::max<qint64>(0, kFrameMs - since)));
}

void TicksGridView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  modelChanged();
}

QRectF TicksGridView::tileRect(int column, int slot) const {
  const int n = _model.tilesInColumn(column);
  if (slot < 0 || slot >= n) return {};
  const qreal x = column * kTicksColumnStep - _offset;
  const qreal y = height() - (n - slot) * kTicksRow;
  return {x, y, qreal(kTicksColumn), qreal(kTicksRow)};
}

TicksGridView::Tile& TicksGridView::tileOf(const TicksDetailViewModel::Held& held) {
  auto it = _tiles.find(held.serial);
  if (it == _tiles.end()) {
    it = _tiles.insert(held.serial, {std::make_shared<ticks::TickDetailTile>(held.tick, *_texts, _tilesPreClose), {}});
  }
  return *it;
}

QRectF TicksGridView::thumbRect() const {
  const int content = _model.columnCount() * kTicksColumnStep;
  if (content <= width() || width() <= 0) return {};
  const qreal w = std::max<qreal>(24, qreal(width()) * width() / content);
  const qreal x = (width() - w) * (maxHorizontalOffset() > 0 ? qreal(_offset) / maxHorizontalOffset() : 0);
  const int thumb = theme::TicksGridStyle{}.thumb;
  return {x, qreal(height() - thumb - 2), w, qreal(thumb)};
}

void TicksGridView::paintEvent(QPaintEvent*) {
  ++_paints;
  _sincePaint.restart();
  _paintPending = false;
  QPainter p(this);
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const theme::CustomColor& c = theme.color();
  const theme::TicksGridStyle s = theme::StockHandicapStyles::build(c).ticks;
  p.fillRect(rect(), s.background);
  // A new previous close tints every price anew; new colours or another
  // screen scale draw every tile anew.
  const std::optional<double> close = preClose();
  const qreal dpr = devicePixelRatioF();
  const std::size_t look = qHashMulti(0, c.panelBackground.rgba(), c.primaryText.rgba(), c.raise.rgba(),
                                      c.fall.rgba(), c.flat.rgba(), c.reverse, dpr);
  if (close != _tilesPreClose || look != _tilesLook) {
    _tiles.clear();
    _tilesPreClose = close;
    _tilesLook = look;
  }
  const int columns = _model.columnCount();
  const int first = std::max(0, _offset / kTicksColumnStep);
  const int last = std::min(columns - 1, (_offset + width()) / kTicksColumnStep);
  table::CellPaintState state;
  state.palette = &c;
  QHash<qint64, Tile> kept;
  const double flash = _flashSerial && _flash.isValid() ? double(_flash.elapsed()) / kFlashMs : 1.0;
  bool flashing = false;
  _paintedColumns = 0;
  for (int k = first; k <= last; ++k) {
    ++_paintedColumns;
    const int n = _model.tilesInColumn(k);
    for (int j = 0; j < n; ++j) {
      const int index = _model.indexAt(k, j);
      if (index < 0) continue;
      const auto& held = _model.ticks()[static_cast<std::size_t>(index)];
      Tile& tile = tileOf(held);
      const QRectF box = tileRect(k, j);
      if (_flashSerial && held.serial == *_flashSerial && flash < 1.0) {
        // The flashing tile is drawn as it changes.
        state.pulse = flash;
        flashing = true;
        tile.element->paint(p, box, state);
      } else if (tile.paints++ < kDirectPaints) {
        state.pulse = -1;
        tile.element->paint(p, box, state);
      } else {
        if (tile.image.isNull()) {
          tile.image = QImage((QSizeF(kTicksColumn, kTicksRow) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
          tile.image.setDevicePixelRatio(dpr);
          QPainter ip(&tile.image);
          ip.setFont(p.font());
          state.pulse = -1;
          tile.element->paint(ip, QRectF(0, 0, kTicksColumn, kTicksRow), state);
        }
        p.drawImage(box.topLeft(), tile.image);
      }
      kept.insert(held.serial, tile);
    }
    const qreal x = k * kTicksColumnStep - _offset + kTicksColumn;
    p.fillRect(QRectF(x, 0, s.line, height()), s.divider);
  }
  // Only the tiles in view stay.
  _tiles.swap(kept);
  if (_hovered) {
    const QRectF thumb = thumbRect();
    if (!thumb.isEmpty()) {
      p.setPen(Qt::NoPen);
      p.setBrush(s.thumbFg);
      p.drawRoundedRect(thumb, s.thumb / 2.0, s.thumb / 2.0);
    }
  }
  if (flashing) schedulePaint();
}

void TicksGridView::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  const int step = delta.x() != 0 ? delta.x() : delta.y();
  setHorizontalOffset(_offset - step);
  event->accept();
}

void TicksGridView::mousePressEvent(QMouseEvent* event) {
  const QRectF thumb = thumbRect();
  if (!thumb.isEmpty() && thumb.adjusted(0, -4, 0, 2).contains(event->position())) {
    _dragFrom = event->position().toPoint().x();
    _dragOffset = _offset;
  }
}

void TicksGridView::mouseMoveEvent(QMouseEvent* event) {
  if (!_dragFrom) return;
  const QRectF thumb = thumbRect();
  const qreal track = width() - thumb.width();
  if (track <= 0) return;
  const int moved = event->position().toPoint().x() - *_dragFrom;
  setHorizontalOffset(_dragOffset + static_cast<int>(moved * maxHorizontalOffset() / track));
}

void TicksGridView::mouseReleaseEvent(QMouseEvent*) { _dragFrom.reset(); }

void TicksGridView::enterEvent(QEnterEvent*) {
  _hovered = true;
  schedulePaint();
}

void TicksGridView::leaveEvent(QEvent*) {
  _hovered = false;
  schedulePaint();
}

TicksDetailPage::TicksDetailPage(TicksDetailViewModel& model, StockHandicapViewModel* handicap, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("ticksDetailPage"));
  auto* layout = new QVBoxLayout(this);
  // The border box: a margin above, the border painted around the grid.
  const theme::TicksGridStyle s = theme::StockHandicapStyles::of(this).ticks;
  layout->setContentsMargins(s.line, s.topMargin + s.line, s.line, s.line);
  layout->setSpacing(0);
  _grid = new TicksGridView(model, handicap);
  ui::BatchAssetSubscribe::Params params;
  params.assets = {model.symbol()};
  params.types = {quote::MessageReqCmd::subscribeTrade};
  params.isSubscribed = !model.symbol().isEmpty() && BuildContextExtension::isSubscribeEnable(this);
  QPointer<TicksDetailViewModel> vm(&model);
  params.onChanged = [vm](const quote::Dispatcher& d) {
    if (!vm || d.type != quote::Sb2Type::stock) return;
    const auto* tick = d.payload<quote::TradeModel>();
    if (tick && d.symbol.compare(vm->symbol(), Qt::CaseInsensitive) == 0) vm->onQuoteChanged(*tick);
  };
  params.onConnected = [vm] {
    if (!vm) return;
    async::spawn([vm]() -> QCoro::Task<> {
      if (!vm) co_return;
      QCoro::Task<void> loading = vm->initData();
      co_await std::move(loading);
    });
  };
  _subscribe = new ui::BatchAssetSubscribe(_grid, std::move(params));
  layout->addWidget(_subscribe);
  connect(&model, &TicksDetailViewModel::changed, _grid, [grid = _grid] {
    if (grid) grid->modelChanged();
  });
}

void TicksDetailPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const theme::TicksGridStyle s = theme::StockHandicapStyles::of(this).ticks;
  p.fillRect(rect(), s.background);
  p.setPen(QPen(s.divider, s.line));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, s.topMargin + 0.5, width() - 1, height() - s.topMargin - 1));
}

TicksDetailContainer::TicksDetailContainer(QString symbol, StockHandicapViewModel* handicap, QWidget* parent,
                                           ticks::TradeListFetch fetch)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ticksDetailContainer"));
  _model = new TicksDetailViewModel(symbol, std::move(fetch), TicksDetailViewModel::kDefaultCap,
                                    !symbol.isEmpty(), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _page = new TicksDetailPage(*_model, handicap, this);
  layout->addWidget(_page);
}

}  // namespace qorvi::module::quotes
