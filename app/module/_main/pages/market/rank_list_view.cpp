#include "app/module/_main/pages/market/rank_list_view.h"

#include "app/core/controller/app_controller.h"
#include "app/module/utils/base/load_status_view.h"
#include "app/module/utils/base/trade_helper.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/message/dispatcher.h"
#include "app/widgets/indicator/loading_indicator.h"
#include "app/widgets/table/grid_cell.h"
#include "app/widgets/table/table_elements.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/market_rank_style.h"
#include "async/spawn.h"
#include "clock/clock.h"
#include "frame/frame_clock.h"
#include "frame/ticker.h"

#include <QBackingStore>
#include <QEasingCurve>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEngine>
#include <QRawFont>
#include <QPaintEvent>
#include <QTimer>
#include <algorithm>

namespace qorvi::module::main2::market {

namespace {

// The flash curve: ease-in-out, cubic (0.42, 0) (0.58, 1).
const QEasingCurve& flashCurve() {
  static const QEasingCurve curve = [] {
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return c;
  }();
  return curve;
}

// A row font with what laying out a line asks of it, made once per size and
// weight (two sizes and one weight in every row). Painting is the UI
// thread's; the fonts are never destroyed, since the font engines they hold
// go with the application.
struct RowFont {
  QFont font;
  // For placing figures without shaping.
  QRawFont raw;
  qreal height = 0;
};

const RowFont& rowFont(int size, int weight) {
  static auto* fonts = new std::vector<std::pair<std::pair<int, int>, std::unique_ptr<RowFont>>>();
  for (const auto& [key, font] : *fonts) {
    if (key == std::pair(size, weight)) return *font;
  }
  auto made = std::make_unique<RowFont>();
  made->font.setPixelSize(size);
  made->font.setWeight(static_cast<QFont::Weight>(weight));
  made->raw = QRawFont::fromFont(made->font);
  made->height = QFontMetricsF(made->font).height();
  fonts->emplace_back(std::pair(size, weight), std::move(made));
  return *fonts->back().second;
}

QFont rankFont(int size, int weight) { return rowFont(size, weight).font; }

// `text` as a glyph run of the raw font when every character is a plain
// figure or sign it holds (its width in `width`); none otherwise.
std::optional<QGlyphRun> figureRun(const QString& text, const QRawFont& raw, qreal& width) {
  if (!raw.isValid() || text.isEmpty()) return std::nullopt;
  for (QChar ch : text) {
    if (ch.unicode() < 0x20 || ch.unicode() > 0x7e) return std::nullopt;
  }
  const QList<quint32> glyphs = raw.glyphIndexesForString(text);
  if (glyphs.size() != text.size() || std::find(glyphs.begin(), glyphs.end(), 0u) != glyphs.end()) return std::nullopt;
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
  QList<QPointF> positions;
  positions.reserve(glyphs.size());
  qreal x = 0;
  for (const QPointF& a : advances) {
    positions.append(QPointF(x, 0));
    x += a.x();
  }
  QGlyphRun run;
  run.setRawFont(raw);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  width = x;
  return run;
}

}  // namespace

// ---------------------------------------------------------------------------

RankRow::RankRow(QString symbol, QStringList symbols) : _symbol(std::move(symbol)), _symbols(std::move(symbols)) {}

// The registration reads the subscriptions while it is withdrawn: end it
// while the row is still whole.
RankRow::~RankRow() { registration.detach(); }

std::vector<quote::Subscriber> RankRow::subscribeContent() const {
  quote::Subscriber s;
  s.cmd = quote::MessageReqCmd::subscribeSnapshot;
  s.type = quote::Sb2Type::stock;
  s.market = quote::MarketType::hk;
  s.symbols = _symbols;
  return {s};
}

void RankRow::onQuoteChanged(const quote::Dispatcher& dispatcher) {
  if (dispatcher.cmd != quote::MessageRespCmd::snapshot) return;
  const auto* pushed = dispatcher.payload<std::shared_ptr<quote::SnapshotModel>>();
  if (!pushed || !*pushed) return;
  const quote::SnapshotModel& snapshot = **pushed;
  if (!_symbols.contains(snapshot.symbol, Qt::CaseInsensitive)) return;
  const int compared = handleSnapshot(snapshot);
  if (onChanged) onChanged(*this, compared);
}

int RankRow::handleSnapshot(const quote::SnapshotModel& snapshot) {
  const int compared = merge(snapshot);
  stale = true;
  return compared;
}

void RankRow::startFlash(bool rise, qint64 nowMs) {
  _isRise = rise;
  _flashStart = nowMs;
}

int RankRow::flashLevel(qint64 nowMs) const { return qRound(flashOpacity(nowMs) * 255); }

bool RankRow::flashing(qint64 nowMs) const { return _flashStart >= 0 && nowMs - _flashStart < 4000; }

double RankRow::flashOpacity(qint64 nowMs) const {
  if (_flashStart < 0) return 0;
  static const theme::MarketRankStyle kStyle;
  const qint64 e = nowMs - _flashStart;
  if (e < 0) return 0;
  if (e < kStyle.flashInMs) return kStyle.flashPeakOpacity * flashCurve().valueForProgress(double(e) / kStyle.flashInMs);
  const qint64 back = e - kStyle.flashInMs;
  if (back < kStyle.flashOutMs) {
    return kStyle.flashPeakOpacity * flashCurve().valueForProgress(1.0 - double(back) / kStyle.flashOutMs);
  }
  return 0;
}

// ---------------------------------------------------------------------------

RankListView::RankListView(QWidget* parent, clock::Clock* clock)
    : QWidget(parent), _clock(clock), _style(theme::MarketRankStyle::of(this)) {
  // The list paints its card's background under the rows itself: a row
  // repainted each frame repaints nothing beneath it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  _spinner = new ui::LoadingIndicator(_style.spinnerRadius, ui::ThemedColor::member(&theme::CustomColor::secondaryText), this);
  _empty = new finance::EmptyBlock(this);
  theme::AppTheme::watch(this, [this](theme::AppTheme& t) {
    _style = theme::MarketRankStyle::build(t.color());
    ++_pictureGeneration;
    for (auto& row : _rows) {
      row->stale = true;
      row->laidOutWidth = -1;
    }
    update();
  });
  updateEmptyBlock();
}

RankListView::~RankListView() {
  // Rows go before the ticker and the widget they report to.
  for (auto& row : _rows) row->onChanged = nullptr;
  _rows.clear();
}

clock::Clock& RankListView::clock() const { return _clock ? *_clock : clock::defaultClock(); }

std::unique_ptr<RankRow> RankListView::takeRow(const QString& symbol) {
  const auto it = std::find_if(_rows.begin(), _rows.end(), [&](const auto& r) { return r && r->symbol() == symbol; });
  if (it == _rows.end()) return nullptr;
  std::unique_ptr<RankRow> taken = std::move(*it);
  return taken;
}

void RankListView::adoptRows(std::vector<std::unique_ptr<RankRow>> rows, const std::vector<const RankRow*>& before) {
  const bool sameRows = rows.size() == before.size() && !rows.empty() &&
                        std::equal(rows.begin(), rows.end(), before.begin(), [](const auto& row, const RankRow* was) { return row.get() == was; });
  _rows = std::move(rows);  // the rows not taken over leave with their registrations
  for (auto& row : _rows) {
    row->onChanged = [this](RankRow& r, int compared) { rowChanged(r, compared); };
  }
  // Rows join the page's collection after the frame, when the list sits in
  // its page.
  if (!_registerPending) {
    _registerPending = true;
    QTimer::singleShot(0, this, [this] {
      _registerPending = false;
      registerRows(false);
    });
  }
  updateEmptyBlock();
  if (sameRows) {
    // A sweep's answer that keeps the list: its rows render again on the next
    // frame and repaint what changed, as after a push.
    startTicker();
    return;
  }
  updateGeometry();
  update();
}

void RankListView::registerRows(bool again) {
  for (auto& row : _rows) {
    if (again || !row->registration.attached()) row->registration.attach(this, *row);
  }
}

bool RankListView::event(QEvent* e) {
  // Moved under another page: its collection holds the rows from now on.
  if (e->type() == QEvent::ParentChange && !_rows.empty()) registerRows(true);
  // Shown again (perhaps in a window of a new frame clock): render what
  // changed while off screen.
  if (e->type() == QEvent::Show && !_rows.empty()) {
    _ticker.reset();
    startTicker();
  }
  return QWidget::event(e);
}

void RankListView::setLoading(bool loading) {
  if (_loading == loading) return;
  _loading = loading;
  updateEmptyBlock();
}

void RankListView::setExpandRows(bool expand) {
  _expandRows = expand;
  updateGeometry();
  update();
}

QStringList RankListView::assetList() const {
  QStringList out;
  out.reserve(static_cast<qsizetype>(_rows.size()));
  for (const auto& row : _rows) out << row->symbol();
  return out;
}

void RankListView::updateEmptyBlock() {
  const bool empty = _rows.empty();
  _spinner->setVisible(empty && _loading);
  _empty->setVisible(empty && !_loading);
  const theme::MarketRankStyle& style = _style;
  const QRect inner = rect().adjusted(int(style.listPaddingLeft), int(style.blockPadding), 0, -int(style.blockPadding));
  const QSize spin = _spinner->sizeHint();
  _spinner->setGeometry(QRect(inner.center() - QPoint(spin.width() / 2, spin.height() / 2), spin));
  _empty->setGeometry(inner);
}

void RankListView::resizeEvent(QResizeEvent*) {
  updateEmptyBlock();
  for (auto& row : _rows) row->laidOutWidth = -1;
}

qreal RankListView::rowHeight() const {
  const theme::MarketRankStyle& style = _style;
  if (!_expandRows || _rows.empty()) return style.rowHeight;
  return std::max<qreal>(1, (height() - style.footerHeight) / qreal(_rows.size()));
}

QRectF RankListView::rowRect(int index) const {
  const theme::MarketRankStyle& style = _style;
  const qreal h = rowHeight();
  return QRectF(style.listPaddingLeft, index * h, width() - style.listPaddingLeft, h);
}

QRectF RankListView::footerRect() const {
  if (_rows.empty()) return {};
  const theme::MarketRankStyle& style = _style;
  return QRectF(style.listPaddingLeft, rowHeight() * qreal(_rows.size()), width() - style.listPaddingLeft, style.footerHeight);
}

QSize RankListView::sizeHint() const {
  const theme::MarketRankStyle& style = _style;
  if (_rows.empty()) return QSize(320, int(style.blockPadding * 2 + std::max(_spinner->sizeHint().height(), _empty->sizeHint().height())));
  return QSize(320, int(style.rowHeight * qreal(_rows.size()) + style.footerHeight));
}

QSize RankListView::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void RankListView::rowChanged(RankRow& row, int compared) {
  if (compared != 0) row.startFlash(compared > 0, clock().monotonicMs());
  startTicker();
}

void RankListView::startTicker() {
  if (!_ticker) _ticker = std::make_unique<frame::Ticker>(frame::FrameClock::of(this), [this](auto) { onFrame(); });
  if (!_ticker->isActive()) _ticker->start();
}

void RankListView::onFrame() {
  // Off screen nothing is laid out or faded: showing the list again renders
  // what changed meanwhile and the flashes where they are by then.
  if (!isVisible()) {
    _ticker->stop();
    return;
  }
  const qint64 now = clock().monotonicMs();
  bool painted = false;
  bool flashing = false;
  for (int i = 0; i < rowCount(); ++i) {
    RankRow& row = rowAt(i);
    const QRectF rect = rowRect(i);
    if (row.stale) ensureLaidOut(row, rect);
    // A flash restarted by every push of a busy security stays below one
    // step of alpha: nothing of it shows, nothing repaints for it.
    const int level = row.flashLevel(now);
    flashing = flashing || row.flashing(now) || level != 0;
    if (level != row.flashLevelShown) {
      row.flashLevelShown = level;
      row.damage = QRegion();
      update(rect.toAlignedRect());
      painted = true;
    } else if (!row.damage.isEmpty()) {
      update(row.damage);
      row.damage = QRegion();
      painted = true;
    }
  }
  if (painted) ++_repaintFrames;
  if (!flashing && _ticker) _ticker->stop();
}

namespace {

// How far a line's ink may reach past its box (bearings, antialiasing).
constexpr qreal kInkMargin = 2;

QRect inkRect(const QRectF& box) { return box.adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin).toAlignedRect(); }

bool sameCell(const RankCell& a, const RankCell& b) {
  return a.lines == b.lines && a.elementKey == b.elementKey && bool(a.element) == bool(b.element) && a.flex == b.flex &&
         a.width == b.width && a.alignLeft == b.alignLeft && (!a.element || !a.elementKey.isEmpty());
}

}  // namespace

void RankListView::ensureLaidOut(RankRow& row, const QRectF& rect) {
  std::vector<bool> changed;
  bool relayout = row.laidOutWidth != rect.width();
  if (row.stale) {
    RankRowContent next = row.render(this);
    relayout = relayout || next.size() != row.content.size();
    changed.assign(next.size(), true);
    for (std::size_t i = 0; i < next.size() && i < row.content.size(); ++i) {
      const RankCell& old = row.content[i];
      if (next[i].width != old.width || next[i].flex != old.flex) relayout = true;
      if (sameCell(next[i], old)) {
        next[i] = old;  // its element keeps what it laid out
        changed[i] = false;
      } else if (next[i].element && old.element && !old.elementKey.isEmpty() && next[i].elementKey == old.elementKey) {
        next[i].element = old.element;
      }
    }
    row.content = std::move(next);
    row.stale = false;
  }
  const theme::MarketRankStyle& style = _style;
  if (relayout) {
    const QRectF inner = rect.adjusted(0, style.rowPaddingVertical, -style.rowPaddingRight, -style.rowPaddingVertical);
    qreal fixed = 0;
    qreal flex = 0;
    for (const RankCell& c : row.content) {
      if (c.width > 0) fixed += c.width;
      else flex += c.flex;
    }
    const qreal share = flex > 0 ? std::max<qreal>(0, inner.width() - fixed) / flex : 0;
    row.cellRects.clear();
    row.cellTexts.assign(row.content.size(), {});
    qreal x = inner.left();
    for (const RankCell& c : row.content) {
      const qreal w = c.width > 0 ? c.width : c.flex * share;
      row.cellRects.emplace_back(x, inner.top(), w, inner.height());
      x += w;
    }
    for (std::size_t i = 0; i < row.content.size(); ++i) layOutCell(row, i);
    row.laidOutWidth = rect.width();
    row.damage = QRegion(rect.toAlignedRect());
    return;
  }
  // The same places: only the cells that changed, and only their texts' boxes
  // before and after, repaint.
  for (std::size_t i = 0; i < changed.size(); ++i) {
    if (!changed[i]) continue;
    for (const RankRow::LaidText& t : row.cellTexts[i]) row.damage += inkRect(t.box);
    layOutCell(row, i);
    if (row.content[i].element) row.damage += row.cellRects[i].toAlignedRect();
    for (const RankRow::LaidText& t : row.cellTexts[i]) row.damage += inkRect(t.box);
  }
}

void RankListView::layOutCell(RankRow& row, std::size_t cell) {
  const RankCell& c = row.content[cell];
  const QRectF& r = row.cellRects[cell];
  std::vector<RankRow::LaidText>& texts = row.cellTexts[cell];
  texts.clear();
  if (c.element) return;
  const theme::MarketRankStyle& style = _style;
  // Lines centred as a block, each right-aligned (or left) in the cell.
  qreal total = 0;
  for (const RankText& t : c.lines) total += t.pixelSize;
  total += style.subValueGap * qreal(std::max<std::size_t>(c.lines.size(), 1) - 1);
  qreal y = r.top() + (r.height() - total) / 2;
  for (const RankText& t : c.lines) {
    RankRow::LaidText laid;
    const RowFont& font = rowFont(t.pixelSize, t.weight);
    laid.font = font.font;
    laid.color = t.color;
    // Figures change with every push: placed from the font's own advances.
    // Other texts are shaped once; only one too wide for its cell (rare)
    // is shaped again, cut.
    qreal width = 0;
    laid.glyphs = figureRun(t.text, font.raw, width);
    if (!laid.glyphs || width > r.width()) {
      laid.glyphs.reset();
      laid.text = QStaticText(t.text);
      laid.text.setTextFormat(Qt::PlainText);
      laid.text.prepare(QTransform(), laid.font);
      if (laid.text.size().width() > r.width()) {
        laid.text.setText(QFontMetricsF(laid.font).elidedText(t.text, Qt::ElideRight, r.width()));
        laid.text.prepare(QTransform(), laid.font);
      }
      width = laid.text.size().width();
    }
    laid.shown = laid.glyphs ? t.text : laid.text.text();
    const qreal lineHeight = t.pixelSize + 2;
    laid.at = QPointF(c.alignLeft ? r.left() : r.right() - width, y + (lineHeight - font.height) / 2);
    laid.box = QRectF(laid.at, QSizeF(width, font.height));
    texts.push_back(std::move(laid));
    y += t.pixelSize + style.subValueGap;
  }
}

void RankListView::paintElement(QPainter& p, RankRow& row, std::size_t cell, const table::CellPaintState& state) {
  const RankCell& c = row.content[cell];
  const QRectF& r = row.cellRects[cell];
  // Only onto pixels: a paint that reads the calls (a probe, a printer) gets
  // the element's own.
  if (!p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster || c.elementKey.isEmpty()) {
    c.element->paint(p, r, state);
    return;
  }
  // The name cell shows the same until the row's security, the cell's size,
  // the screen, the theme or the watchlist mark change: kept as a picture.
  const qreal ratio = _paintRatio;
  const auto* header = dynamic_cast<const table::RowHeader*>(c.element.get());
  const bool mark = header && header->showsWatchlistMark();
  RankRow::ElementPicture& pic = row.elementPicture;
  if (pic.key != c.elementKey || pic.size != r.size() || pic.ratio != ratio || pic.mark != mark ||
      pic.generation != _pictureGeneration || pic.pixmap.isNull()) {
    pic = RankRow::ElementPicture{c.elementKey, r.size(), ratio, mark, _pictureGeneration, {}};
    QPixmap pixmap((r.size() * ratio).toSize());
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHints(p.renderHints());
    c.element->paint(painter, QRectF(QPointF(0, 0), r.size()), state);
    painter.end();
    pic.pixmap = std::move(pixmap);
  }
  p.drawPixmap(r.topLeft(), pic.pixmap);
}

void RankListView::paintRow(QPainter& p, int index, qint64 nowMs, const QRegion& region) {
  RankRow& row = rowAt(index);
  const QRectF rect = rowRect(index);
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const theme::MarketRankStyle& style = _style;
  ensureLaidOut(row, rect);
  // A paint of some cells (texts that changed) leaves the rest of the row as
  // it is and draws what it covers as the rest shows it.
  const QRect aligned = rect.toAlignedRect();
  const QRegion part = region.intersected(aligned);
  const bool whole = part.rectCount() == 1 && part.boundingRect() == aligned;
  const int level = whole ? row.flashLevel(nowMs) : row.flashLevelShown;
  // Onto the window: the row shows all of it from now on. (A grab paints
  // elsewhere and leaves the window's view of the row as it was.)
  if (whole && _paintingOnScreen) {
    row.damage = QRegion();
    row.flashLevelShown = level;
  }
  if (level > 0) {
    QColor c = theme.color().raiseFall(row.isRise() ? 1.0 : -1.0);
    QLinearGradient g(rect.topLeft(), rect.topRight());
    QColor from = c;
    from.setAlpha(0);
    c.setAlpha(level);
    g.setColorAt(0, from);
    g.setColorAt(1, c);
    if (whole) {
      p.fillRect(rect, g);
    } else {
      for (const QRect& r : part) p.fillRect(r, g);
    }
  }
  const QRectF divider(rect.left(), rect.top(), rect.width(), style.dividerWidth);
  if (index > 0 && (whole || part.intersects(divider.toAlignedRect()))) p.fillRect(divider, style.divider);
  table::CellPaintState state;
  state.palette = &theme.color();
  state.styles = &theme.styles();
  state.font = &theme.font();
  for (std::size_t i = 0; i < row.content.size(); ++i) {
    if (const RankCell& cell = row.content[i]; cell.element && (whole || part.intersects(row.cellRects[i].toAlignedRect()))) {
      paintElement(p, row, i, state);
    }
  }
  // Glyph runs go onto pixels only; a paint that reads the calls gets texts.
  const bool pixels = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
  for (const std::vector<RankRow::LaidText>& texts : row.cellTexts) {
    for (const RankRow::LaidText& t : texts) {
      if (!whole && !part.intersects(inkRect(t.box))) continue;
      p.setPen(t.color);
      if (t.glyphs && pixels) {
        // The run carries its font.
        p.drawGlyphRun(QPointF(t.at.x(), t.at.y() + t.glyphs->rawFont().ascent()), *t.glyphs);
        continue;
      }
      p.setFont(t.font);
      if (t.glyphs) {
        p.drawText(t.at + QPointF(0, QFontMetricsF(t.font).ascent()), t.shown);
      } else {
        p.drawStaticText(t.at, t.text);
      }
    }
  }
}

void RankListView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRegion& region = event->region();
  for (const QRect& r : region) p.fillRect(r, _style.background);
  if (_rows.empty()) return;
  // Asked once a paint: a widget's ratio is a look-up of its screen.
  _paintRatio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  QBackingStore* store = backingStore();
  _paintingOnScreen = store && p.paintEngine() && p.paintEngine()->paintDevice() == store->paintDevice();
  p.setRenderHint(QPainter::Antialiasing);
  const qint64 now = clock().monotonicMs();
  for (int i = 0; i < rowCount(); ++i) {
    if (region.intersects(rowRect(i).toAlignedRect())) paintRow(p, i, now, region);
  }
  const QRectF footer = footerRect();
  if (!footer.intersects(QRectF(event->rect()))) return;
  const theme::MarketRankStyle& style = _style;
  p.fillRect(QRectF(footer.left(), footer.top(), footer.width(), style.dividerWidth), style.divider);
  QFont f = rankFont(style.footerPixelSize, 400);
  const QString text = l10n::L10n::text(l10n::Msg::other_view_more);
  // Scaled down to fit.
  const qreal natural = QFontMetricsF(f).horizontalAdvance(text);
  if (natural > footer.width() && natural > 0) f.setPixelSize(std::max(1, int(style.footerPixelSize * footer.width() / natural)));
  p.setFont(f);
  p.setPen(style.footerText);
  p.drawText(footer, Qt::AlignCenter, text);
}

int RankListView::rowAtPoint(QPointF point) const {
  if (footerRect().contains(point)) return -1;
  for (int i = 0; i < rowCount(); ++i) {
    if (rowRect(i).contains(point)) return i;
  }
  return -2;
}

void RankListView::mousePressEvent(QMouseEvent* event) {
  _pressedRow = event->button() == Qt::LeftButton ? rowAtPoint(event->position()) : -2;
}

void RankListView::mouseReleaseEvent(QMouseEvent* event) {
  const int pressed = std::exchange(_pressedRow, -2);
  if (event->button() != Qt::LeftButton || pressed == -2 || rowAtPoint(event->position()) != pressed) return;
  if (pressed == -1) {
    if (_onMoreTap) _onMoreTap();
    return;
  }
  const QString symbol = rowAt(pressed).symbol();
  const QStringList list = assetList();
  if (_onRowTap) {
    _onRowTap(symbol, list);
  } else {
    openAssetDetail(symbol, list);
  }
}

void RankListView::openAssetDetail(const QString& symbol, const QStringList& assetList) {
  auto* app = controller::AppController::instance();
  if (!app) return;
  QVariantMap arguments{{QStringLiteral("assetId"), symbol},
                        {QStringLiteral("marketType"), QVariant::fromValue(quote::MarketType::hk)},
                        {QStringLiteral("assetList"), assetList},
                        {QStringLiteral("targetType"), QVariant::fromValue(trade_helper::getAssetTargetType(symbol))}};
  async::spawn(app->push(QStringLiteral("/quotes/asset_detail"), controller::RouteArguments(std::move(arguments))));
}

QStringList RankListView::rowTexts(int index) {
  RankRow& row = rowAt(index);
  ensureLaidOut(row, rowRect(index));
  QStringList out;
  for (const RankCell& c : row.content) {
    if (c.element) out << row.symbol();
    for (const RankText& t : c.lines) out << t.text;
  }
  return out;
}

std::vector<QColor> RankListView::rowColors(int index) {
  RankRow& row = rowAt(index);
  ensureLaidOut(row, rowRect(index));
  std::vector<QColor> out;
  for (const RankCell& c : row.content) {
    for (const RankText& t : c.lines) out.push_back(t.color);
  }
  return out;
}

}  // namespace qorvi::module::main2::market
