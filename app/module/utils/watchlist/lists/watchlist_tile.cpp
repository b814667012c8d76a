#include "app/module/utils/watchlist/lists/watchlist_tile.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/charts/mini_chart/mini_chart_cell_painter.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/mini_chart_style.h"
#include "app_theme/svg_icon.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEngine>
#include <QHash>
#include <QGlyphRun>
#include <QRawFont>
#include <QStaticText>
#include <optional>
#include <algorithm>
#include <cmath>

namespace qorvi::module::watchlist {

void applyWatchlistGridColours(table::GridSpec& spec, const theme::CustomColor& palette, bool opaqueSelection) {
  spec.separatorColor = palette.primaryDivider;
  spec.lineColor = palette.primaryDivider;
  spec.zebra = {palette.background};
  spec.hoverColor = palette.hoverBackground;
  QColor selected = palette.secondary;
  selected.setAlphaF(WatchlistTileStyle::kSelectedOpacity);
  if (opaqueSelection) {
    // Over the list background.
    const QColor base = palette.background;
    const qreal a = WatchlistTileStyle::kSelectedOpacity;
    selected = QColor::fromRgbF(base.redF() * (1 - a) + selected.redF() * a, base.greenF() * (1 - a) + selected.greenF() * a,
                                base.blueF() * (1 - a) + selected.blueF() * a);
  }
  spec.selectColor = selected;
}

using S = WatchlistTileStyle;

bool RowFlash::step(double price, qint64 now) {
  const double previous = lastPrice;
  lastPrice = price;
  if (price == previous || previous == 0) return false;
  lastMove = price - previous;
  until = now + S::kFlashMs;
  return true;
}

bool TileContent::sameLookBesideFigures(const TileContent& o) const {
  const auto sameFlash = [](const auto& a, const auto& b) {
    return a.has_value() == b.has_value() && (!a || (a->first == b->first && a->second == b->second));
  };
  return name == o.name && symbol == o.symbol && code == o.code && delisted == o.delisted &&
         delayMark == o.delayMark && positionMark == o.positionMark && priceColor == o.priceColor &&
         statusText == o.statusText && changeBackground == o.changeBackground && changeColor == o.changeColor &&
         chartShown == o.chartShown && series == o.series && chartColor == o.chartColor && chartDash == o.chartDash &&
         sameFlash(flash, o.flash) && nameColor == o.nameColor && codeColor == o.codeColor && isFund == o.isFund;
}

QRectF WatchlistTile::figuresRect(const QRectF& rect, bool chartShown) {
  const TileLayout l = TileLayout::of(rect, chartShown);
  return l.price.united(l.change);
}

TileLayout TileLayout::of(const QRectF& row, bool chartShown) {
  TileLayout l;
  const qreal left = row.left() + S::kSidePadding;
  const qreal right = row.right() - S::kSidePadding;
  const qreal midY = row.center().y();
  l.change = QRectF(right - S::kChangeWidth, midY - S::kChangeHeight / 2, S::kChangeWidth, S::kChangeHeight);
  l.price = QRectF(l.change.left() - S::kPriceWidth, row.top(), S::kPriceWidth, row.height());
  qreal nameRight = l.price.left();
  if (chartShown) {
    l.chart = QRectF(l.price.left() - S::kChartWidth, midY - S::kChartHeight / 2, S::kChartWidth, S::kChartHeight);
    nameRight = l.chart.left() - S::kChartGap;
  }
  const qreal nameH = std::ceil(S::kNamePixelSize * 1.3);
  const qreal lineH = 14;
  const qreal top = midY - (nameH + S::kLineGap + lineH) / 2;
  l.name = QRectF(left, top, std::max<qreal>(0, nameRight - left), nameH);
  l.secondLine = QRectF(left, top + nameH + S::kLineGap, l.name.width(), lineH);
  return l;
}

namespace {

QFont pixelFont(const table::CellPaintState& state, qreal px, int weight) {
  QFont f = state.font ? state.font->secondaryContent().font() : QFont();
  f.setPixelSize(static_cast<int>(px));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

// One line of text laid out for a width: shrunk to fit (as far as 60 % of
// its size) or cut with an ellipsis. Rows are built anew on every push, but
// most of their texts repeat (a name never changes): the layouts are kept
// per thread in two generations, the older one dropped when the newer
// fills, so texts in use stay. Never destroyed, as the font engines they
// point into may go before a thread's locals.
struct LaidOutLine {
  QStaticText text;
  QFont font;
  QSizeF size;
};

struct LineKey {
  QString text;
  QString family;
  int pixelSize = 0;
  int weight = 0;  // twice the weight, plus one when italic
  int quarterWidth = 0;
  bool shrink = false;
  friend bool operator==(const LineKey&, const LineKey&) = default;
};

size_t qHash(const LineKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.text, k.family, k.pixelSize, k.weight, k.quarterWidth, k.shrink);
}

int weightKey(const QFont& font) { return font.weight() * 2 + (font.italic() ? 1 : 0); }

template <class Key, class Value>
struct TwoGenerations {
  static constexpr qsizetype kPerGeneration = 2048;
  QHash<Key, Value> current;
  QHash<Key, Value> previous;

  const Value* find(const Key& key) {
    if (const auto it = current.constFind(key); it != current.cend()) return &*it;
    const auto old = previous.find(key);
    if (old == previous.end()) return nullptr;
    return &put(key, std::move(*old));
  }
  const Value& put(const Key& key, Value value) {
    if (current.size() >= kPerGeneration) previous = std::exchange(current, {});
    return *current.insert(key, std::move(value));
  }
};

TwoGenerations<LineKey, LaidOutLine>& lineCache() {
  static thread_local auto& cache = *new TwoGenerations<LineKey, LaidOutLine>();
  return cache;
}

LineKey lineKey(const QString& text, const QFont& font, qreal width, bool shrink) {
  return LineKey{text, font.family(), font.pixelSize(), weightKey(font), static_cast<int>(std::lround(width * 4)), shrink};
}

const LaidOutLine& laidOut(const QString& text, QFont font, qreal width, bool shrink) {
  const LineKey key = lineKey(text, font, width, shrink);
  if (const LaidOutLine* found = lineCache().find(key)) return *found;
  const qreal w = key.quarterWidth / 4.0;
  if (shrink) {
    const int base = font.pixelSize() > 0 ? font.pixelSize() : 13;
    for (int px = base; px >= std::max(6, base * 6 / 10); --px) {
      font.setPixelSize(px);
      if (QFontMetricsF(font).horizontalAdvance(text) <= w) break;
    }
  }
  LaidOutLine line;
  line.font = font;
  line.text.setTextFormat(Qt::PlainText);
  line.text.setText(QFontMetricsF(font).elidedText(text, Qt::ElideRight, w));
  line.text.prepare(QTransform(), font);
  line.size = line.text.size();
  return lineCache().put(key, std::move(line));
}

// Prices and changes move on every push: a figure not seen lately is drawn as
// one run of the font's glyphs for digits and signs, looked up once, with no
// shaping (and not kept: most are not seen again soon).
struct FigureFont {
  QRawFont raw;
  qreal ascent = 0;
  qreal lineHeight = 0;
  QHash<QChar, std::pair<quint32, qreal>> glyphs;  // index and advance
};

struct FontKey {
  QString family;
  int pixelSize = 0;
  int weight = 0;
  friend bool operator==(const FontKey&, const FontKey&) = default;
};

size_t qHash(const FontKey& k, size_t seed = 0) { return qHashMulti(seed, k.family, k.pixelSize, k.weight); }

bool isFigure(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() > 0x7f) return false;
    if (!c.isDigit() && c != u'.' && c != u',' && c != u'+' && c != u'-' && c != u'%') return false;
  }
  return !text.isEmpty();
}

FigureFont& figureFont(const QFont& font) {
  static thread_local auto& cache = *new QHash<FontKey, FigureFont>();
  const FontKey key{font.family(), font.pixelSize(), weightKey(font)};
  if (const auto it = cache.find(key); it != cache.end()) return *it;
  FigureFont f;
  f.raw = QRawFont::fromFont(font);
  const QFontMetricsF m(font);
  f.ascent = m.ascent();
  f.lineHeight = m.height();
  return *cache.insert(key, std::move(f));
}

// The glyph of `c`, or none when the font has no glyph for it.
std::optional<std::pair<quint32, qreal>> figureGlyph(FigureFont& f, QChar c) {
  if (const auto it = f.glyphs.constFind(c); it != f.glyphs.cend()) return *it;
  const QList<quint32> index = f.raw.glyphIndexesForString(QString(c));
  if (index.size() != 1 || index.front() == 0) return std::nullopt;
  const QList<QPointF> advance = f.raw.advancesForGlyphIndexes(index);
  if (advance.size() != 1) return std::nullopt;
  return *f.glyphs.insert(c, {index.front(), advance.front().x()});
}

// A figure laid out once as a glyph run at the size that fits its box; kept
// per text and box width, as prices move back and forth over the same values.
struct FigureRun {
  QGlyphRun run;
  qreal width = 0;
  qreal ascent = 0;
  qreal lineHeight = 0;
};

const FigureRun* layOutFigure(const QString& text, QFont font, qreal width, bool shrink) {
  static thread_local auto& cache = *new TwoGenerations<LineKey, std::optional<FigureRun>>();
  const LineKey key = lineKey(text, font, width, shrink);
  if (const auto* kept = cache.find(key)) return kept->has_value() ? &**kept : nullptr;
  std::optional<FigureRun> laid;
  const int base = font.pixelSize() > 0 ? font.pixelSize() : 13;
  const int smallest = shrink ? std::max(6, base * 6 / 10) : base;
  QList<quint32> indexes(text.size());
  QList<QPointF> positions(text.size());
  for (int px = base; px >= smallest && !laid; --px) {
    font.setPixelSize(px);
    FigureFont& f = figureFont(font);
    if (!f.raw.isValid()) break;
    qreal x = 0;
    bool complete = true;
    for (qsizetype i = 0; i < text.size() && complete; ++i) {
      const auto g = figureGlyph(f, text[i]);
      if (!g) {
        complete = false;
        break;
      }
      indexes[i] = g->first;
      positions[i] = QPointF(x, 0);
      x += g->second;
    }
    if (!complete) break;
    if (x > key.quarterWidth / 4.0) continue;
    FigureRun r;
    r.run.setRawFont(f.raw);
    r.run.setGlyphIndexes(indexes);
    r.run.setPositions(positions);
    r.width = x;
    r.ascent = f.ascent;
    r.lineHeight = f.lineHeight;
    laid = std::move(r);
  }
  const auto& put = cache.put(key, std::move(laid));
  return put.has_value() ? &*put : nullptr;
}

// Draws a figure shrunk to fit `box`; false when even the smallest size does
// not fit or the font lacks a glyph (the caller lays the text out as a line).
bool drawFigure(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
                Qt::Alignment alignment, bool shrink) {
  if (!isFigure(text)) return false;
  const FigureRun* r = layOutFigure(text, font, box.width(), shrink);
  if (r == nullptr) return false;
  qreal left = box.left();
  if (alignment & Qt::AlignRight) left = box.right() - r->width;
  if (alignment & Qt::AlignHCenter) left = box.center().x() - r->width / 2;
  p.setPen(color);
  p.drawGlyphRun(QPointF(left, box.center().y() - r->lineHeight / 2 + r->ascent), r->run);
  return true;
}

// Draws `text` in one line inside `box`, centred vertically.
void drawLine(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& color,
              Qt::Alignment alignment, bool shrink) {
  if (text.isEmpty() || box.width() <= 0) return;
  // A figure draws its kept glyph run; other texts their kept layout.
  if (drawFigure(p, box, text, font, color, alignment, shrink)) return;
  const LaidOutLine& line = laidOut(text, font, box.width(), shrink);
  qreal x = box.left();
  if (alignment & Qt::AlignRight) x = box.right() - line.size.width();
  if (alignment & Qt::AlignHCenter) x = box.center().x() - line.size.width() / 2;
  p.setFont(line.font);
  p.setPen(color);
  p.drawStaticText(QPointF(x, box.center().y() - line.size.height() / 2), line.text);
}

// A single-line name: a centred vertical position, cut with an ellipsis.
void paintLine(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& color) {
  drawLine(p, box, text, font, color, Qt::AlignLeft, false);
}

void paintCurrencyTag(QPainter& p, QPointF topLeft, const QString& currency, const table::CellPaintState& state) {
  if (currency.isEmpty()) return;
  QFont f = pixelFont(state, 9, 500);
  const QFontMetricsF m(f);
  const QRectF box(topLeft, QSizeF(m.horizontalAdvance(currency.toUpper()) + 4, 12));
  const QColor c = (state.palette ? *state.palette : theme::AppTheme::instance().color()).secondary;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(c, 0.8));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(box.adjusted(0.4, 0.4, -0.4, -0.4), 2, 2);
  p.setFont(f);
  p.drawText(box, Qt::AlignCenter, currency.toUpper());
  p.restore();
}

}  // namespace

void paintFittedText(QPainter& p, const QRectF& box, const QString& text, QFont font, const QColor& color,
                     Qt::Alignment alignment) {
  drawLine(p, box, text, font, color, alignment, true);
}

bool WatchlistTile::nameIsCut(const QRectF& rect) const {
  const TileLayout l = TileLayout::of(rect, _c.chartShown);
  QFont f;
  f.setPixelSize(static_cast<int>(S::kNamePixelSize));
  return QFontMetricsF(f).horizontalAdvance(_c.name) > l.name.width();
}

namespace {

// One look of a name block: its texts, marks, colours, size, device pixel
// ratio and where it falls within a device pixel.
struct NameBlockKey {
  QString name;
  QString symbol;
  QString code;
  QString family;
  quint64 flags = 0;
  QRgb nameColor = 0;
  QRgb codeColor = 0;
  QRgb accent = 0;
  QRgb background = 0;
  int quarterWidth = 0;
  int quarterHeight = 0;
  int quarterX = 0;
  int quarterY = 0;
  int dprPercent = 100;
  friend bool operator==(const NameBlockKey&, const NameBlockKey&) = default;
};

size_t qHash(const NameBlockKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.name, k.symbol, k.code, k.family, k.flags, k.nameColor, k.codeColor, k.accent,
                    k.background, k.quarterWidth, k.quarterHeight, k.quarterX, k.quarterY, k.dprPercent);
}

int quarters(qreal v) { return static_cast<int>(std::lround(v * 4)); }

}  // namespace

void WatchlistTile::paintNameBlock(QPainter& p, const TileLayout& l, const table::CellPaintState& state) const {
  const QTransform& to = p.deviceTransform();
  const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  // Turned or scaled painters draw straight, as do pictures; a screen's own
  // ratio is the one scale an image copy follows.
  const bool plain = to.type() <= QTransform::TxTranslate ||
                     (to.type() == QTransform::TxScale && qFuzzyCompare(to.m11(), dpr) && qFuzzyCompare(to.m22(), dpr));
  if (!plain || p.device() == nullptr || p.device()->devType() == QInternal::Picture) {
    drawNameBlock(p, l, state);
    return;
  }
  const QRectF block = l.name.united(l.secondLine);
  // Where the block falls on the device, split into whole pixels and the rest.
  const QPointF at = to.map(block.topLeft());
  const QPointF whole(std::floor(at.x()), std::floor(at.y()));
  const QPointF rest = at - whole;
  static thread_local auto& cache = *new TwoGenerations<NameBlockKey, QImage>();
  const QFont codeFont = pixelFont(state, S::kCodePixelSize, 500);
  const NameBlockKey key{_c.name,
                         _c.symbol,
                         _c.code,
                         codeFont.family(),
                         (_c.delisted ? 1u : 0u) | (_c.delayMark ? 2u : 0u) | (_c.positionMark ? 4u : 0u) |
                             (_c.isFund ? 8u : 0u),
                         _c.nameColor.rgba(),
                         _c.codeColor.rgba(),
                         state.palette ? state.palette->secondary.rgba() : 0u,
                         state.palette ? state.palette->contentBackground.rgba() : 0u,
                         quarters(block.width()),
                         quarters(block.height()),
                         quarters(rest.x()),
                         quarters(rest.y()),
                         static_cast<int>(std::lround(dpr * 100))};
  const QImage* image = cache.find(key);
  if (image == nullptr) {
    const QSize pixels(static_cast<int>(std::ceil(block.width() * dpr + 1)), static_cast<int>(std::ceil(block.height() * dpr + 1)));
    QImage drawn(pixels, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
      QPainter ip(&drawn);
      ip.setRenderHints(p.renderHints());
      // The block's own corner at its fraction of a device pixel, in the
      // painter's units.
      ip.translate(key.quarterX / 4.0, key.quarterY / 4.0);
      ip.scale(dpr, dpr);
      ip.translate(-block.topLeft());
      drawNameBlock(ip, l, state);
    }
    image = &cache.put(key, std::move(drawn));
  }
  p.save();
  // In device pixels: what lies between the painter and its device (the
  // screen's ratio, and the offset of a widget painted into an ancestor's
  // pixmap or backing store) is undone for the copy.
  p.resetTransform();
  p.setWorldTransform(p.deviceTransform().inverted());
  p.drawImage(whole, *image);
  p.restore();
}

void WatchlistTile::drawNameBlock(QPainter& p, const TileLayout& l, const table::CellPaintState& state) const {
  paintLine(p, l.name, _c.name, pixelFont(state, S::kNamePixelSize, 400), _c.nameColor);
  if (_c.delisted) return;
  qreal x = l.secondLine.left();
  const qreal right = l.secondLine.right();
  const QFont codeFont = pixelFont(state, S::kCodePixelSize, 500);
  if (_c.isFund) {
    const QFont tagFont = pixelFont(state, 9, 500);
    const qreal tagW = QFontMetricsF(tagFont).horizontalAdvance(_c.symbol.section(u'.', -1).toUpper()) + 4;
    paintCurrencyTag(p, QPointF(x, l.secondLine.center().y() - 6), _c.symbol.section(u'.', -1), state);
    x += tagW + S::kLineGap;
  } else {
    const QSizeF tag = core::SymbolUtils::marketTagSize(_c.symbol, codeFont);
    if (tag.width() > 0 && x + tag.width() <= right) {
      core::SymbolUtils::paintMarketTag(p, QPointF(x, l.secondLine.center().y() - tag.height() / 2), _c.symbol,
                                        codeFont);
      x += tag.width() + S::kLineGap;
    }
  }
  const qreal codeW = std::min(laidOut(_c.code, codeFont, right - x, false).size.width(), std::max<qreal>(0, right - x));
  drawLine(p, QRectF(x, l.secondLine.top(), right - x, l.secondLine.height()), _c.code, codeFont, _c.codeColor,
           Qt::AlignLeft, false);
  x += codeW + S::kLineGap;
  if (_c.delayMark && x + S::kDelayMarkHeight <= right) {
    theme::paintTintedSvg(p, QRectF(x, l.secondLine.center().y() - S::kDelayMarkHeight / 2, S::kDelayMarkHeight,
                                    S::kDelayMarkHeight),
                          S::kDelayPicture, QColor());
    x += S::kDelayMarkHeight + S::kLineGap;
  }
  if (_c.positionMark && x + S::kPositionMarkHeight <= right) {
    theme::paintTintedSvg(p, QRectF(x, l.secondLine.center().y() - S::kPositionMarkHeight / 2, S::kPositionMarkHeight,
                                    S::kPositionMarkHeight),
                          S::kPositionPicture, QColor());
  }
}

void WatchlistTile::paintPriceAndChange(QPainter& p, const TileLayout& l, const table::CellPaintState& state) const {
  paintFittedText(p, l.price.adjusted(S::kPricePadding, 0, -S::kPricePadding, 0), _c.price,
                  pixelFont(state, S::kPricePixelSize, 500), _c.priceColor, Qt::AlignRight);
  if (_c.changeBackground.alpha() > 0) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_c.changeBackground);
    p.drawRoundedRect(l.change, S::kChangeRadius, S::kChangeRadius);
    p.restore();
  }
  paintFittedText(p, l.change.adjusted(S::kChangePadding, 0, -S::kChangePadding, 0), _c.change,
                  pixelFont(state, S::kChangePixelSize, 500), _c.changeColor,
                  _c.statusText ? Qt::AlignHCenter : Qt::AlignRight);
}

namespace {

// The part of the device being painted, in the painter's units; null when the
// whole of it is (a picture, an image, a full repaint).
QRectF paintedBounds(QPainter& p) {
  const QPaintEngine* engine = p.paintEngine();
  if (engine == nullptr) return {};
  const QRegion clip = engine->systemClip();
  if (clip.isEmpty()) return {};
  bool invertible = false;
  const QTransform back = p.deviceTransform().inverted(&invertible);
  return invertible ? back.mapRect(QRectF(clip.boundingRect())) : QRectF();
}

}  // namespace

void WatchlistTile::paint(QPainter& p, const QRectF& rect, const table::CellPaintState& state) const {
  p.save();
  // A push that changed only the figures repaints their box: the parts
  // outside it are not drawn at all.
  const QRectF painted = paintedBounds(p);
  const auto needed = [&painted](const QRectF& part) { return painted.isNull() || painted.intersects(part); };
  if (_c.flash) {
    // Behind the content, across the whole row.
    QLinearGradient g(rect.topLeft(), rect.topRight());
    g.setColorAt(0, _c.flash->first);
    g.setColorAt(1, _c.flash->second);
    p.fillRect(painted.isNull() ? rect : rect.intersected(painted), g);
  }
  const TileLayout l = TileLayout::of(rect, _c.chartShown);
  if (needed(l.name.united(l.secondLine))) paintNameBlock(p, l, state);
  if (_c.chartShown && _c.series && !_c.series->points()->empty() && needed(l.chart)) {
    theme::SparklineStyle style = state.palette ? theme::miniChartStyles(*state.palette).sparkline
                                                : theme::SparklineStyle{};
    if (_c.chartDash.isValid()) style.dash = _c.chartDash;
    charts::MiniChartCellPainter(style).paint(p, l.chart, *_c.series, _c.chartColor);
  }
  if (needed(l.price.united(l.change))) paintPriceAndChange(p, l, state);
  p.restore();
}

void WatchlistTile4Fund::paint(QPainter& p, const QRectF& rect, const table::CellPaintState& state) const {
  p.save();
  const TileLayout l = TileLayout::of(rect, false);
  paintNameBlock(p, l, state);
  paintPriceAndChange(p, l, state);
  p.restore();
}

}  // namespace qorvi::module::watchlist
