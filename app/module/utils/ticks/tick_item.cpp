#include "app/module/utils/ticks/tick_item.h"

#include "app/core/utils/formatter/kilo_formatter.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/quotes/utils/trade_direction_color.h"
#include "app/module/utils/ticks/tick_style.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/icon_glyph.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace qorvi::module::ticks {

namespace {

using quote::TradeDirection;
namespace dc = module::quotes::TradeDirectionColor;

const QFont& fontOf(qreal pixelSize, int weight = 400) {
  // The few fonts the rows use, made once.
  static QHash<int, QFont> fonts;
  const int key = static_cast<int>(pixelSize * 4) * 1000 + weight;
  auto it = fonts.find(key);
  if (it == fonts.end()) {
    QFont f;
    f.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    f.setWeight(static_cast<QFont::Weight>(weight));
    it = fonts.insert(key, f);
  }
  return *it;
}

// "yyyy-MM-dd HH:mm:ss" → the `length` characters from the hour on.
QString clockText(const std::optional<QString>& time, int length) {
  if (!time || time->size() < 11 + length) return QStringLiteral("--");
  return time->mid(11, length);
}

QString formatPrice(const std::optional<double>& price, const QString& symbol) {
  if (!price || !std::isfinite(*price)) return QStringLiteral("--");
  return QString::number(*price, 'f', module::quotes::getPriceFloatByCode(symbol));
}

QString formatVolume(const std::optional<qint64>& volume) {
  core::KiloFormatter::Options o;
  o.floatDigits = 2;
  o.keepTailZero = false;
  return core::KiloFormatter(o).format(volume ? std::optional<double>(static_cast<double>(*volume)) : std::nullopt);
}

int fontKeyOf(qreal pixelSize, int weight) { return static_cast<int>(pixelSize * 4) * 1000 + weight; }

// Shaping a text costs tens of microseconds, most of a new row's layout. The
// texts of a tick list repeat from row to row (the minute, a handful of
// prices, whole-lot volumes), so each is shaped once per font and shared by
// the rows that show it; the cache only points at them, so a text goes with
// the last row that shows it and memory follows the held rows.
std::shared_ptr<const QStaticText> shaped(const QString& text, qreal pixelSize, int weight = 400) {
  using Key = std::pair<int, QString>;
  // Never destroyed: shaped texts point into font engines that go with the
  // application, before static objects are torn down.
  static auto& cache = *new QHash<Key, std::weak_ptr<const QStaticText>>();
  static qsizetype sweepAt = 256;
  const Key key(fontKeyOf(pixelSize, weight), text);
  if (const auto it = cache.constFind(key); it != cache.constEnd()) {
    if (auto held = it->lock()) return held;
  }
  if (cache.size() >= sweepAt) {
    // Texts no row shows any more leave; the next sweep comes when the cache
    // has doubled again.
    cache.removeIf([](const auto& entry) { return entry.value().expired(); });
    sweepAt = std::max<qsizetype>(256, cache.size() * 2);
  }
  auto s = std::make_shared<QStaticText>(text);
  s->setTextFormat(Qt::PlainText);
  s->prepare(QTransform(), fontOf(pixelSize, weight));
  cache.insert(key, s);
  return s;
}

QColor priceColor(const theme::AppTheme& theme, const QString& symbol, std::optional<double> price,
                  std::optional<double> preClose) {
  return module::quotes::QuoteUtils::tintPrice(theme, symbol, price, theme.color().flat, preClose);
}

// Draws `text` right-aligned in `box`, shrunk down to `minSize` (of `size`)
// when too wide; elided below that.
void drawShrinking(QPainter& p, const QRectF& box, const QString& text, const QStaticText& shapedText, qreal size,
                   qreal minSize, int weight = 400) {
  const qreal w = shapedText.size().width();
  if (w <= box.width()) {
    p.setFont(fontOf(size, weight));
    p.drawStaticText(QPointF(box.right() - w, box.top() + (box.height() - shapedText.size().height()) / 2), shapedText);
    return;
  }
  const qreal scale = std::max(minSize / size, box.width() / w);
  const QFont& f = fontOf(size * scale, weight);
  const QFontMetricsF m(f);
  p.setFont(f);
  p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, m.elidedText(text, Qt::ElideRight, box.width()));
}

void drawLeft(QPainter& p, const QRectF& box, const QStaticText& s) {
  p.drawStaticText(QPointF(box.left(), box.top() + (box.height() - s.size().height()) / 2), s);
}

}  // namespace

QString tradeTypeMark(const std::optional<QString>& typeCode) {
  if (!typeCode) return {};
  static const QHash<QString, QString> marks{{QStringLiteral("4"), QStringLiteral("P")},
                                             {QStringLiteral("22"), QStringLiteral("M")},
                                             {QStringLiteral("100"), QStringLiteral("Y")},
                                             {QStringLiteral("101"), QStringLiteral("X")},
                                             {QStringLiteral("102"), QStringLiteral("D")},
                                             {QStringLiteral("103"), QStringLiteral("U")}};
  return marks.value(*typeCode);
}

int priceSide(std::optional<double> price, std::optional<double> preClose) {
  if (!price || !preClose || *preClose == 0) return 0;
  return *price > *preClose ? 1 : (*price < *preClose ? -1 : 0);
}

void paintDirectionGlyph(QPainter& p, const QRectF& box, char32_t codePoint, TradeDirection direction, qreal pixelSize,
                         const QColor& color) {
  if (theme::fontHasIconGlyph(codePoint)) {
    theme::paintIconGlyph(p, box, codePoint, pixelSize, color);
    return;
  }
  const qreal s = pixelSize;
  const QPointF c = box.center();
  QPainterPath path;
  if (direction == TradeDirection::buy) {
    path.moveTo(c.x(), c.y() - s / 2);
    path.lineTo(c.x() + s / 2, c.y() + s / 2);
    path.lineTo(c.x() - s / 2, c.y() + s / 2);
  } else if (direction == TradeDirection::sell) {
    path.moveTo(c.x() - s / 2, c.y() - s / 2);
    path.lineTo(c.x() + s / 2, c.y() - s / 2);
    path.lineTo(c.x(), c.y() + s / 2);
  } else {
    path.addEllipse(c, s / 3, s / 3);
  }
  path.closeSubpath();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(path, color);
  p.restore();
}

// --- compact row ---

TickItem::TickItem(const quote::TradeModel& tick, const QString& fallbackSymbol, std::optional<double> preClose)
    : _time(clockText(tick.time, 5)),
      _price(formatPrice(tick.price, tick.symbol.value_or(fallbackSymbol))),
      _volume(formatVolume(tick.volume)),
      _symbol(tick.symbol.value_or(fallbackSymbol)),
      _priceValue(tick.price),
      _preClose(preClose),
      _direction(tick.direction()),
      _timeShaped(shaped(_time, style::kCompactTimeText)),
      _priceShaped(shaped(_price, style::kCompactPriceText)),
      _volumeShaped(shaped(_volume, style::kCompactVolumeText)) {}

void TickItem::paint(QPainter& p, const QRectF& rect, const table::CellPaintState& state) const {
  const auto& theme = theme::AppTheme::instance();
  const QColor direction = dc::color(_direction, theme);
  p.save();
  if (state.pulse >= 0) {
    QColor flash = dc::animationColor(_direction, theme);
    flash.setAlphaF(flash.alphaF() * style::kHighlightFill);
    const qreal b = style::kHighlightBorder;
    const QRectF inner = rect.adjusted(b / 2, b / 2, -b / 2, -b / 2);
    p.fillRect(inner, flash);
    p.setPen(QPen(flash, b));
    p.drawRect(inner);
  }
  const QRectF row = rect.adjusted(style::kCompactSidePadding, 0, -style::kCompactSidePadding, 0);
  const qreal timeW = _timeShaped->size().width();
  p.setPen(state.palette ? state.palette->primaryText : theme.color().primaryText);
  p.setFont(fontOf(style::kCompactTimeText));
  drawLeft(p, QRectF(row.left(), row.top(), timeW, row.height()), *_timeShaped);
  const qreal glyphLeft = row.right() - style::kCompactGlyphBox;
  const QRectF volumeBox(glyphLeft - style::kCompactVolumeCell, row.top(), style::kCompactVolumeCell, row.height());
  const qreal priceLeft = row.left() + timeW + style::kCompactTimeGap;
  const QRectF priceBox(priceLeft, row.top(), std::max<qreal>(0, volumeBox.left() - style::kCompactVolumeGap - priceLeft),
                        row.height());
  p.setPen(priceColor(theme, _symbol, _priceValue, _preClose));
  drawShrinking(p, priceBox, _price, *_priceShaped, style::kCompactPriceText, style::kCompactPriceMinText);
  p.setPen(direction);
  drawShrinking(p, volumeBox, _volume, *_volumeShaped, style::kCompactVolumeText, style::kCompactVolumeText);
  const char32_t glyph =
      _direction == TradeDirection::buy ? 58977 : (_direction == TradeDirection::sell ? 58975 : 58976);
  paintDirectionGlyph(p, QRectF(glyphLeft, row.top(), style::kCompactGlyphBox, row.height()), glyph, _direction,
                      style::kCompactGlyph, direction);
  p.restore();
}

// --- full-list row ---

TickDetailTile::TickDetailTile(const quote::TradeModel& tick, const QString& fallbackSymbol,
                               std::optional<double> preClose)
    : _time(clockText(tick.time, 8)),
      _mark(tradeTypeMark(tick.typeCode)),
      _price(formatPrice(tick.price, tick.symbol.value_or(fallbackSymbol))),
      _volume(formatVolume(tick.volume)),
      _symbol(tick.symbol.value_or(fallbackSymbol)),
      _priceValue(tick.price),
      _preClose(preClose),
      _direction(tick.direction()),
      _timeShaped(shaped(_time, style::kDetailTimeText, 500)),
      _markShaped(shaped(_mark, style::kDetailTimeText)),
      _priceShaped(shaped(_price, style::kDetailPriceText)),
      _volumeShaped(shaped(_volume, style::kDetailPriceText)) {}

double TickDetailTile::flashStrength(double progress) {
  if (progress < 0 || progress >= 1) return 0;
  const double v = progress < 0.5 ? progress * 2 : (1 - progress) * 2;
  const double inv = 1 - v;
  return 1 - inv * inv * inv;  // ease-out
}

void TickDetailTile::paint(QPainter& p, const QRectF& rect, const table::CellPaintState& state) const {
  const auto& theme = theme::AppTheme::instance();
  const auto& palette = state.palette ? *state.palette : theme.color();
  const QColor direction = dc::color(_direction, theme);
  p.save();
  p.fillRect(rect, palette.panelBackground);
  if (state.pulse >= 0) {
    QColor flash = dc::animationColor(_direction, theme);
    flash.setAlphaF(flash.alphaF() * flashStrength(state.pulse));
    p.fillRect(rect, flash);
    const qreal b = style::kHighlightBorder;
    p.setPen(QPen(flash, b));
    p.drawRect(rect.adjusted(b / 2, b / 2, -b / 2, -b / 2));
  }
  const QRectF row = rect.adjusted(style::kDetailPadding, 0, -style::kDetailPadding, 0);
  const qreal total = style::kDetailFlexTime + style::kDetailFlexPrice + style::kDetailFlexVolume + style::kDetailFlexGlyph;
  const qreal unit = std::max<qreal>(0, row.width() - (_mark.isEmpty() ? 0 : style::kDetailMarkBox)) / total;
  qreal x = row.left();
  const QRectF timeBox(x, row.top(), unit * style::kDetailFlexTime, row.height());
  x = timeBox.right();
  p.setPen(palette.primaryText);
  p.setFont(fontOf(style::kDetailTimeText, 500));
  drawLeft(p, timeBox, *_timeShaped);
  if (!_mark.isEmpty()) {
    p.setPen(palette.tertiaryText);
    p.setFont(fontOf(style::kDetailTimeText));
    const QRectF markBox(x, row.top(), style::kDetailMarkBox, row.height());
    drawLeft(p, markBox.adjusted((markBox.width() - _markShaped->size().width()) / 2, 0, 0, 0), *_markShaped);
    x += style::kDetailMarkBox;
  }
  const QRectF priceBox(x, row.top(), unit * style::kDetailFlexPrice, row.height());
  x = priceBox.right();
  p.setPen(priceColor(theme, _symbol, _priceValue, _preClose));
  drawShrinking(p, priceBox, _price, *_priceShaped, style::kDetailPriceText, style::kDetailPriceMinText);
  const QRectF volumeBox(x, row.top(), unit * style::kDetailFlexVolume, row.height());
  x = volumeBox.right();
  p.setPen(direction);
  drawShrinking(p, volumeBox, _volume, *_volumeShaped, style::kDetailPriceText, style::kDetailPriceText);
  const QRectF glyphCell(x, row.top(), unit * style::kDetailFlexGlyph, row.height());
  const QRectF glyphBox(glyphCell.right() - style::kDetailGlyphBox, row.top(), style::kDetailGlyphBox, row.height());
  const bool neutral = _direction != TradeDirection::buy && _direction != TradeDirection::sell;
  const char32_t glyph = _direction == TradeDirection::buy ? 0xE648 : (_direction == TradeDirection::sell ? 0xE647 : 0xE660);
  paintDirectionGlyph(p, glyphBox, glyph, _direction, neutral ? style::kDetailNeutralGlyph : style::kDetailBuySellGlyph,
                      direction);
  p.restore();
}

}  // namespace qorvi::module::ticks
