#include "app/module/utils/ticks/tick_item.h"

#include "app/core/utils/formatter/kilo_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/quotes/utils/trade_direction_color.h"
#include "app/module/utils/ticks/tick_style.h"
#include "app/widgets/table/cell_text_image.h"
#include "app/widgets/table/figure_run.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/icon_glyph.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <bit>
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

QString formatPrice(const std::optional<double>& price, int digits) {
  if (!price || !std::isfinite(*price)) return QStringLiteral("--");
  return QString::number(*price, 'f', digits);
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

TickTextPtr makeText(QString text, qreal pixelSize, int weight = 400) {
  auto t = std::make_shared<TickText>();
  if (auto figure = table::shapeFigure(text, fontOf(pixelSize, weight))) {
    t->figure = std::move(figure->run);
    t->size = figure->size;
  } else {
    t->laidOut = shaped(text, pixelSize, weight);
    t->size = t->laidOut->size();
  }
  t->text = std::move(text);
  t->pixelSize = pixelSize;
  t->weight = weight;
  return t;
}

// A short text of one-byte characters as one number (the size is the
// caller's, fixed); none for anything else.
std::optional<quint64> packedKey(QStringView text) {
  if (text.size() > 8) return std::nullopt;
  quint64 key = 0;
  for (const QChar c : text) {
    if (c.unicode() == 0 || c.unicode() > 0xFF) return std::nullopt;
    key = (key << 8) | c.unicode();
  }
  return key;
}

// A kind of text keeps at most this many values; then it starts again.
constexpr qsizetype kTextsKept = 512;

template <class Map, class Key, class Make>
TickTextPtr cachedText(Map& map, const Key& key, Make make) {
  if (const auto it = map.constFind(key); it != map.constEnd()) return *it;
  if (map.size() >= kTextsKept) map.clear();
  return *map.insert(key, make());
}

QColor priceColor(const theme::AppTheme& theme, const QString& symbol, std::optional<double> price,
                  std::optional<double> preClose) {
  return module::quotes::QuoteUtils::tintPrice(theme, symbol, price, theme.color().flat, preClose);
}

// Draws `text` right-aligned in `box`, shrunk down to `minSize` (of its
// size) when too wide; elided below that.
void drawShrinking(QPainter& p, const QRectF& box, const TickText& text, qreal minSize) {
  const qreal w = text.size.width();
  if (w <= box.width()) {
    text.draw(p, QPointF(box.right() - w, box.top() + (box.height() - text.size.height()) / 2));
    return;
  }
  const qreal size = text.pixelSize;
  const qreal scale = std::max(minSize / size, box.width() / w);
  const QFont& f = fontOf(size * scale, text.weight);
  const QFontMetricsF m(f);
  p.setFont(f);
  p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, m.elidedText(text.text, Qt::ElideRight, box.width()));
}

void drawLeft(QPainter& p, const QRectF& box, const TickText& text) {
  text.draw(p, QPointF(box.left(), box.top() + (box.height() - text.size.height()) / 2));
}

}  // namespace

void TickText::draw(QPainter& p, QPointF at) const {
  if (figure && table::CellTextImage::isRaster(p)) {
    p.drawGlyphRun(at, *figure);
    return;
  }
  p.setFont(fontOf(pixelSize, weight));
  if (laidOut) {
    p.drawStaticText(at, *laidOut);
    return;
  }
  // A printer, a PDF or a recorder is given the text, not glyphs.
  QStaticText plain(text);
  plain.setTextFormat(Qt::PlainText);
  p.drawStaticText(at, plain);
}

TickRowTexts::TickRowTexts(QString symbol, Look look)
    : _symbol(std::move(symbol)),
      _timeLength(look == Look::compact ? 5 : 8),
      _timeSize(look == Look::compact ? style::kCompactTimeText : style::kDetailTimeText),
      _timeWeight(look == Look::compact ? 400 : 500),
      _valueSize(look == Look::compact ? style::kCompactPriceText : style::kDetailPriceText),
      _digitsOf(_symbol),
      _digitsByType(typeDecides(_symbol)),
      _digits(module::quotes::getPriceFloatByCode(_symbol)) {}

TickTextPtr TickRowTexts::time(const std::optional<QString>& time) {
  // "yyyy-MM-dd HH:mm:ss": the clock from the hour on.
  const bool known = time && time->size() >= 11 + _timeLength;
  const QStringView clock = known ? QStringView(*time).mid(11, _timeLength) : QStringView();
  const auto make = [&] { return makeText(known ? clock.toString() : QStringLiteral("--"), _timeSize, _timeWeight); };
  const std::optional<quint64> key = packedKey(clock);
  if (!key) return make();
  return cachedText(_times, *key, make);
}

TickTextPtr TickRowTexts::price(const std::optional<double>& price, const QString& symbol) {
  // A mainland security's decimals follow its type, which the quote cache
  // may learn later: asked again each time. Elsewhere they follow the symbol.
  if (symbol != _digitsOf) {
    _digitsOf = symbol;
    _digitsByType = typeDecides(symbol);
    setDigits(module::quotes::getPriceFloatByCode(symbol));
  } else if (_digitsByType) {
    setDigits(module::quotes::getPriceFloatByCode(symbol));
  }
  // All bits set is a NaN, never a shown price: it stands for none.
  const quint64 key = price && std::isfinite(*price) ? std::bit_cast<quint64>(*price) : ~quint64(0);
  return cachedText(_prices, key, [&] { return makeText(formatPrice(price, _digits), _valueSize); });
}

bool TickRowTexts::typeDecides(const QString& symbol) {
  const core::MarketType market = core::SymbolUtils::market(symbol);
  return market == core::MarketType::sh || market == core::MarketType::sz;
}

void TickRowTexts::setDigits(int digits) {
  if (digits != _digits) _prices.clear();
  _digits = digits;
}

TickTextPtr TickRowTexts::volume(const std::optional<qint64>& volume) {
  if (!volume) {
    if (!_noVolume) _noVolume = makeText(formatVolume(volume), _valueSize);
    return _noVolume;
  }
  return cachedText(_volumes, *volume, [&] { return makeText(formatVolume(volume), _valueSize); });
}

TickTextPtr TickRowTexts::mark(const std::optional<QString>& typeCode) {
  const QString code = typeCode.value_or(QString());
  return cachedText(_marks, code, [&] { return makeText(tradeTypeMark(typeCode), _timeSize); });
}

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

namespace {

// The drawn stand-ins of the direction glyphs: a triangle up for buy, down for
// sell, a dot otherwise, filled into the square.
void drawDirectionMark(QPainter& p, const QRectF& square, char32_t direction, const QColor& color) {
  const qreal s = square.width();
  const QPointF c = square.center();
  QPainterPath path;
  if (direction == static_cast<char32_t>(TradeDirection::buy)) {
    path.moveTo(c.x(), c.y() - s / 2);
    path.lineTo(c.x() + s / 2, c.y() + s / 2);
    path.lineTo(c.x() - s / 2, c.y() + s / 2);
  } else if (direction == static_cast<char32_t>(TradeDirection::sell)) {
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

}  // namespace

void paintDirectionGlyph(QPainter& p, const QRectF& box, char32_t codePoint, TradeDirection direction, qreal pixelSize,
                         const QColor& color) {
  if (theme::fontHasIconGlyph(codePoint)) {
    theme::paintIconGlyph(p, box, codePoint, pixelSize, color);
    return;
  }
  // Filling the path costs a rasterisation per row; the theme keeps each look
  // as an image.
  static const QString kind = QStringLiteral("tick-direction");
  theme::paintCachedMark(p, box, kind, static_cast<char32_t>(direction), pixelSize, color, drawDirectionMark);
}

// --- compact row ---

TickItem::TickItem(const quote::TradeModel& tick, TickRowTexts& texts, std::optional<double> preClose)
    : _symbol(tick.symbol.value_or(texts.symbol())),
      _priceValue(tick.price),
      _preClose(preClose),
      _direction(tick.direction()) {
  _time = texts.time(tick.time);
  _price = texts.price(tick.price, _symbol);
  _volume = texts.volume(tick.volume);
}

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
  const qreal timeW = _time->size.width();
  p.setPen(state.palette ? state.palette->primaryText : theme.color().primaryText);
  drawLeft(p, QRectF(row.left(), row.top(), timeW, row.height()), *_time);
  const qreal glyphLeft = row.right() - style::kCompactGlyphBox;
  const QRectF volumeBox(glyphLeft - style::kCompactVolumeCell, row.top(), style::kCompactVolumeCell, row.height());
  const qreal priceLeft = row.left() + timeW + style::kCompactTimeGap;
  const QRectF priceBox(priceLeft, row.top(), std::max<qreal>(0, volumeBox.left() - style::kCompactVolumeGap - priceLeft),
                        row.height());
  p.setPen(priceColor(theme, _symbol, _priceValue, _preClose));
  drawShrinking(p, priceBox, *_price, style::kCompactPriceMinText);
  p.setPen(direction);
  drawShrinking(p, volumeBox, *_volume, style::kCompactVolumeText);
  const char32_t glyph =
      _direction == TradeDirection::buy ? 58977 : (_direction == TradeDirection::sell ? 58975 : 58976);
  paintDirectionGlyph(p, QRectF(glyphLeft, row.top(), style::kCompactGlyphBox, row.height()), glyph, _direction,
                      style::kCompactGlyph, direction);
  p.restore();
}

// --- full-list row ---

TickDetailTile::TickDetailTile(const quote::TradeModel& tick, TickRowTexts& texts, std::optional<double> preClose)
    : _symbol(tick.symbol.value_or(texts.symbol())),
      _priceValue(tick.price),
      _preClose(preClose),
      _direction(tick.direction()) {
  _time = texts.time(tick.time);
  _mark = texts.mark(tick.typeCode);
  _price = texts.price(tick.price, _symbol);
  _volume = texts.volume(tick.volume);
}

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
  const bool marked = !_mark->text.isEmpty();
  const qreal unit = std::max<qreal>(0, row.width() - (marked ? style::kDetailMarkBox : 0)) / total;
  qreal x = row.left();
  const QRectF timeBox(x, row.top(), unit * style::kDetailFlexTime, row.height());
  x = timeBox.right();
  p.setPen(palette.primaryText);
  drawLeft(p, timeBox, *_time);
  if (marked) {
    p.setPen(palette.tertiaryText);
    const QRectF markBox(x, row.top(), style::kDetailMarkBox, row.height());
    drawLeft(p, markBox.adjusted((markBox.width() - _mark->size.width()) / 2, 0, 0, 0), *_mark);
    x += style::kDetailMarkBox;
  }
  const QRectF priceBox(x, row.top(), unit * style::kDetailFlexPrice, row.height());
  x = priceBox.right();
  p.setPen(priceColor(theme, _symbol, _priceValue, _preClose));
  drawShrinking(p, priceBox, *_price, style::kDetailPriceMinText);
  const QRectF volumeBox(x, row.top(), unit * style::kDetailFlexVolume, row.height());
  x = volumeBox.right();
  p.setPen(direction);
  drawShrinking(p, volumeBox, *_volume, style::kDetailPriceText);
  const QRectF glyphCell(x, row.top(), unit * style::kDetailFlexGlyph, row.height());
  const QRectF glyphBox(glyphCell.right() - style::kDetailGlyphBox, row.top(), style::kDetailGlyphBox, row.height());
  const bool neutral = _direction != TradeDirection::buy && _direction != TradeDirection::sell;
  const char32_t glyph = _direction == TradeDirection::buy ? 0xE648 : (_direction == TradeDirection::sell ? 0xE647 : 0xE660);
  paintDirectionGlyph(p, glyphBox, glyph, _direction, neutral ? style::kDetailNeutralGlyph : style::kDetailBuySellGlyph,
                      direction);
  p.restore();
}

}  // namespace qorvi::module::ticks
