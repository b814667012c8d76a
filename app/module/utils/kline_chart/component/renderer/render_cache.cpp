#include "app/module/utils/kline_chart/component/renderer/render_cache.h"

#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>

namespace qorvi::kline {

namespace {

bool paintAll(QPainter& painter, const ElementPaints& paints) {
  for (const auto& p : paints) {
    if (!p) return false;
    p->paint(painter);
  }
  return true;
}

QString num(double v) { return QString::number(v, 'g', 17); }

QString timeText(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

}  // namespace

QString nameOf(RenderCacheType type) {
  switch (type) {
    case RenderCacheType::topText:
      return QStringLiteral("topText");
    case RenderCacheType::waterMark:
      return QStringLiteral("waterMark");
    case RenderCacheType::xAxis:
      return QStringLiteral("xAxis");
    case RenderCacheType::yAxis:
      return QStringLiteral("yAxis");
    case RenderCacheType::baseLayer:
      return QStringLiteral("baseLayer");
  }
  return {};
}

QString toString(RenderCacheType type) { return QStringLiteral("RenderCacheType.") + nameOf(type); }

QString TopTextRenderDepends::toString() const {
  return QStringLiteral("TopTextRenderDepends{width: %1, type: %2}").arg(num(width), type);
}

QString YAxisRenderDepends::toString() const {
  return QStringLiteral("YAxisRenderDepends{type: %1, min: %2, max: %3, height: %4, width: %5, gainColor: %6}")
      .arg(type, num(min), num(max), num(height), num(width),
           gainColor ? gainColor->name(QColor::HexArgb) : QStringLiteral("null"));
}

QString XAxisRenderDepends::toString() const {
  return QStringLiteral("XAxisRenderDepends{type: %1, top: %2, width: %3, firstTime: %4, lastTime: %5}")
      .arg(type, num(top), num(width), timeText(firstTime), timeText(lastTime));
}

QString WaterMarkRenderDepends::toString() const {
  return QStringLiteral("WaterMarkRenderDepends{size: %1 x %2}").arg(num(size.width()), num(size.height()));
}

QString BaseLayerRenderDepends::toString() const {
  return QStringLiteral("BaseLayerRenderDepends{type: %1, bars: %2, size: %3 x %4, ratio: %5}")
      .arg(klineTypeName(klineType), QString::number(visible.size()), num(size.width()), num(size.height()),
           num(devicePixelRatio));
}

std::optional<std::pair<int, int>> barsReplacedInPlace(const BaseLayerRenderDepends& was,
                                                       const BaseLayerRenderDepends& now) {
  if (was.visible.size() != now.visible.size() || was.dataSize != now.dataSize) return std::nullopt;
  BaseLayerRenderDepends rest = now;
  rest.data = was.data;
  rest.tailFrom = was.tailFrom;
  rest.tail = was.tail;
  rest.visible = was.visible;
  rest.latestKline = was.latestKline;
  if (!(rest == was)) return std::nullopt;
  if (bool(was.latestKline) != bool(now.latestKline) ||
      (was.latestKline && was.latestKline->time != now.latestKline->time)) {
    return std::nullopt;
  }
  int first = -1;
  int last = -1;
  for (std::size_t i = 0; i < now.visible.size(); ++i) {
    const KlineVOPtr& a = was.visible[i];
    const KlineVOPtr& b = now.visible[i];
    if (a == b) continue;
    if (!a || !b || a->isPlaceholder || b->isPlaceholder || a->time != b->time) return std::nullopt;
    if (first < 0) first = int(i);
    last = int(i);
  }
  if (first < 0) return std::nullopt;
  return std::pair{first, last};
}

bool samePlacement(const std::vector<double>& a, const std::vector<double>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); });
}

bool TopTextCache::paintCache(QPainter& painter) const {
  return painter.isActive() && paintAll(painter, _data.texts);
}

bool XAxisCache::paintCache(QPainter& painter) const { return painter.isActive() && paintAll(painter, _data.texts); }

bool YAxisCache::paintCache(QPainter& painter) const {
  return painter.isActive() && paintAll(painter, _data.left) && paintAll(painter, _data.right);
}

bool WaterMarkCache::paintCache(QPainter& painter) const {
  if (!painter.isActive() || !_data.mark) return false;
  _data.mark->paint(painter);
  return true;
}

bool BaseLayerCache::paintCache(QPainter& painter) const {
  if (!painter.isActive() || _data.image.isNull()) return false;
  painter.drawImage(QPointF(0, 0), _data.image);
  return true;
}

QString RenderCacheManager::_getKey(RenderCacheType type, const QString& extraFlag) {
  return extraFlag.isEmpty() ? nameOf(type) : nameOf(type) + QLatin1Char('_') + extraFlag;
}

void RenderCacheManager::saveCache(RenderCacheType type, std::unique_ptr<RenderCache> cache,
                                   const QString& extraFlag) {
  if (!cache) return;
  if (type == RenderCacheType::baseLayer) dropPieces();
  _caches.insert(_getKey(type, extraFlag), std::shared_ptr<RenderCache>(std::move(cache)));
}

void RenderCacheManager::remove(RenderCacheType type, const QString& extraFlag) {
  if (type == RenderCacheType::baseLayer) dropPieces();
  _caches.remove(_getKey(type, extraFlag));
}

std::shared_ptr<BaseLayerCache> RenderCacheManager::takeBaseLayer() {
  dropPieces();
  const std::shared_ptr<RenderCache> entry = _caches.take(_getKey(RenderCacheType::baseLayer));
  return std::dynamic_pointer_cast<BaseLayerCache>(entry);
}

void RenderCacheManager::clear() {
  _caches.clear();
  _texts.clear();
  _textOrder.clear();
  _strokes.clear();
  dropPieces();
}

size_t qHash(const KeptPieceKey& key, size_t seed) {
  return qHashMulti(seed, int(key.kind), key.area, key.side);
}

QRectF keptTextMarks(const TextPainter& text, QPointF at) {
  constexpr double kReach = 3;
  return QRectF(at.x() - kReach, at.y() - kReach, text.minIntrinsicWidth() + 2 * kReach, text.height() + 2 * kReach);
}

void RenderCacheManager::dropPieces() {
  _pieces.clear();
  _pieceOrder.clear();
  _pieceBytes = 0;
}

void RenderCacheManager::setPiecesKept(bool kept) {
  _keepsPieces = kept;
  if (!kept) dropPieces();
}

const KeptPiece* RenderCacheManager::keptPiece(const KeptPieceKey& key) {
  const auto it = _pieces.constFind(key);
  if (it == _pieces.cend()) return nullptr;
  _pieceOrder.splice(_pieceOrder.end(), _pieceOrder, *it);
  return &(*it)->second;
}

void RenderCacheManager::keepPiece(const KeptPieceKey& key, KeptPiece piece) {
  if (!_keepsPieces) return;
  const qsizetype bytes = piece.image.sizeInBytes();
  if (bytes > kPieceBudget) return;
  if (const auto it = _pieces.constFind(key); it != _pieces.cend()) {
    _pieceBytes -= (*it)->second.image.sizeInBytes();
    _pieceOrder.erase(*it);
    _pieces.erase(it);
  }
  while (!_pieceOrder.empty() && _pieceBytes + bytes > kPieceBudget) {
    _pieceBytes -= _pieceOrder.front().second.image.sizeInBytes();
    _pieces.remove(_pieceOrder.front().first);
    _pieceOrder.pop_front();
  }
  _pieceOrder.emplace_back(key, std::move(piece));
  _pieces.insert(key, std::prev(_pieceOrder.end()));
  _pieceBytes += bytes;
}

const QImage* RenderCacheManager::keptStroke(const QByteArray& key) const {
  const auto it = _strokes.constFind(key);
  return it == _strokes.cend() ? nullptr : &*it;
}

void RenderCacheManager::keepStroke(const QByteArray& key, QImage strip) {
  // A frame draws a few dozen; a resize or a new layout makes new ones.
  constexpr qsizetype kKept = 256;
  if (_strokes.size() >= kKept) _strokes.clear();
  _strokes.insert(key, std::move(strip));
}

namespace {

// Tells every double apart.
quint64 bitsOf(double v) { return std::bit_cast<quint64>(v); }

}  // namespace

bool operator==(const KeptTextKey& a, const KeptTextKey& b) {
  const TextLayoutOptions& x = a.options;
  const TextLayoutOptions& y = b.options;
  if (bitsOf(x.fontSize) != bitsOf(y.fontSize) || x.weight != y.weight || bitsOf(x.minWidth) != bitsOf(y.minWidth) ||
      bitsOf(x.maxWidth) != bitsOf(y.maxWidth) || x.align != y.align || x.maxLines != y.maxLines ||
      x.lineHeight.has_value() != y.lineHeight.has_value() ||
      (x.lineHeight && bitsOf(*x.lineHeight) != bitsOf(*y.lineHeight)) || x.family != y.family ||
      a.spans.size() != b.spans.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.spans.size(); ++i) {
    if (a.spans[i].color.rgba() != b.spans[i].color.rgba() || a.spans[i].text != b.spans[i].text) return false;
  }
  return true;
}

size_t qHash(const KeptTextKey& key, size_t seed) {
  const TextLayoutOptions& o = key.options;
  size_t h = qHashMulti(seed, bitsOf(o.fontSize), o.weight, bitsOf(o.minWidth), bitsOf(o.maxWidth), int(o.align),
                        o.maxLines, o.lineHeight ? bitsOf(*o.lineHeight) : quint64(1), o.family);
  for (const TextSpan& span : key.spans) h = qHashMulti(h, span.text, span.color.rgba());
  return h;
}

TextPainter RenderCacheManager::keptLayout(const std::vector<TextSpan>& spans, const TextLayoutOptions& options) {
  constexpr qsizetype kKept = 2048;
  KeptTextKey key{spans, options};
  if (const auto it = _texts.constFind(key); it != _texts.cend()) return *it;
  TextPainter laid = TextPainter::layout(spans, options);
  if (_textOrder.size() >= kKept) _texts.remove(_textOrder.takeFirst());
  _textOrder.append(key);
  _texts.insert(std::move(key), laid);
  return laid;
}

TextPainter keptLayout(RenderCacheManager* manager, const std::vector<TextSpan>& spans,
                       const TextLayoutOptions& options) {
  return manager ? manager->keptLayout(spans, options) : TextPainter::layout(spans, options);
}

TextPainter keptLayout(RenderCacheManager* manager, const QString& text, const QColor& color,
                       const TextLayoutOptions& options) {
  return keptLayout(manager, std::vector<TextSpan>{{text, color}}, options);
}

}  // namespace qorvi::kline
