#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"

#include "app/module/utils/kline_chart/component/renderer/indicators/secondary_indicator_factory.h"
#include "app/module/utils/kline_chart/component/renderer/render_cache.h"
#include "app/module/utils/kline_chart/component/renderer/stock_indicator_renderer.h"
#include "app/module/utils/kline_chart/component/renderer/stock_main_renderer.h"
#include "app/module/utils/kline_chart/component/utils/kline_watermark.h"
#include "app/module/utils/kline_chart/component/utils/paint_bounds.h"
#include "app/module/utils/kline_chart/component/utils/stock_price_formatter.h"

#include <QPaintEngine>
#include <cstdlib>
#include <cstring>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace qorvi::kline {

namespace {

const KlineBars& emptyList() {
  static const KlineBars empty;
  return empty;
}

bool isCandleStyle(ElementStyle style) { return style != ElementStyle::line && style != ElementStyle::mountain; }

}  // namespace

StockCandlePainter::StockCandlePainter(Inputs inputs) : _in(std::move(inputs)), _elementStyle(_in.elementStyle) {
  const KlineBars& data = klineData();
  if (!data.empty()) {
    const int length = int(std::min<std::size_t>(data.size(), std::size_t(std::numeric_limits<int>::max())));
    int start = _in.startIndex;
    int end = _in.endIndex;
    if (isTrend()) {
      start = 0;
      end = length;
    } else {
      if (end < 0 || end > length) end = length;
      if (start >= end) start = end - 1;
      if (start < 0) start = 0;
    }
    _visible = data.range(std::size_t(start), std::size_t(end), _visibleStore);
  }
  _computeState.compute(_visible, *this);
  _crossLineX = _in.crossLineX - yAxisWidth();
  _bstCenters.resize(_visible.size());
  _mainRenderer = std::make_unique<StockMainRenderer>(*this, _in.crossLineFollowPrice, _in.maPeriods, _in.maColors,
                                                      _in.emaPeriods, _in.emaColors, _in.mainIndicator);
  const SecondaryIndicatorFactory factory;
  for (std::size_t i = 0; i < _in.secondaryIndicators.size(); ++i) {
    if (auto renderer = factory.build(*this, _in.secondaryIndicators[i], int(i))) {
      _indicatorRenderers.push_back(std::move(renderer));
    }
  }
}

StockCandlePainter::~StockCandlePainter() = default;

const KlineBars& StockCandlePainter::klineData() const { return _in.klineData ? *_in.klineData : emptyList(); }

void StockCandlePainter::paint(QPainter& painter, QSizeF size) {
  prepareToDraw(painter, size);
  drawBaseLayer(painter, size);
  drawLegends(painter, size);
  drawCrossLine(painter, size);
}

void StockCandlePainter::prepareToDraw(QPainter& painter, QSizeF size) {
  const double w = yAxisWidth();
  const double plotWidth = size.width() - 2 * w;
  _chartSize = QSizeF(plotWidth, size.height());
  if (_in.onPaintSize) _in.onPaintSize(painter, _chartSize);

  const std::size_t n = _visible.size();
  // An empty window has slots of infinite width: nothing lands in them.
  _elementWidth = n == 0 ? std::numeric_limits<double>::infinity() : plotWidth / double(n);
  _elementGap = _elementWidth / 5;
  _lineWidth = _elementWidth / 20;
  const KLineConfig& c = _in.config;
  _candleLineWidth = _elementWidth > 4 * c.maxCandleLineWidth ? c.maxCandleLineWidth
                                                              : std::max(c.minCandleLineWidth, _elementWidth / 4);
  if (!(_lineWidth >= c.minLineWidth)) _lineWidth = c.minLineWidth;
  if (_lineWidth > c.maxLineWidth) _lineWidth = c.maxLineWidth;

  _elementStyle = _in.elementStyle;
  if (isTrend()) {
    _elementStyle = ElementStyle::mountain;
  } else if (isCandleStyle(_elementStyle)) {
    if (_elementWidth >= 1.5 && _elementWidth < 3) {
      _elementStyle = ElementStyle::wick;
    } else if (!(_elementWidth >= 1.5)) {
      _elementStyle = ElementStyle::line;
    }
  }
  if (_elementStyle == ElementStyle::wick) _lineWidth = 0.5;
  // Marker centres belong to the frame that works them out.
  std::fill(_bstCenters.begin(), _bstCenters.end(), std::nullopt);
  // The scales: the legends and the cross line read them even when the
  // bars come from the kept layer.
  _mainRenderer->prepare(painter, size);
  for (const auto& renderer : _indicatorRenderers) renderer->prepare(painter, size);
}

void StockCandlePainter::drawMainRenderer(QPainter& painter, QSizeF size) {
  const double w = yAxisWidth();
  StockMainRenderer& main = *_mainRenderer;
  if (!backgroundIsFilled()) main.renderBackground(painter, QSizeF(size.width(), mainHeight()));
  KLineWatermark::draw(painter, size, *this);
  painter.translate(w, 0);
  main.renderGrid(painter, _chartSize);
  if (!_in.loading) {
    main.renderChart(painter, _chartSize);
    main.renderMaxText(painter, _chartSize);
    main.renderMinText(painter, _chartSize);
  }
  painter.translate(-w, 0);
  main.renderXAxis(painter, size);
  main.renderYAxis(painter, size);
  painter.translate(w, 0);
  main.drawLatestPriceLine(painter, size);
  painter.translate(-w, 0);
}

void StockCandlePainter::drawSecondaryIndicatorRenderers(QPainter& painter, QSizeF size) {
  const double w = yAxisWidth();
  const bool filled = backgroundIsFilled();
  for (const auto& renderer : _indicatorRenderers) {
    if (!filled) renderer->renderBackground(painter, size);
    renderer->renderGrid(painter, size);
    if (w > 0) renderer->renderYAxis(painter, size);
    if (!_in.loading) {
      renderer->renderChart(painter, size);
      renderer->renderMaxText(painter, size);
      renderer->renderMinText(painter, size);
    }
    renderer->renderXAxis(painter, size);
    if (w <= 0) renderer->renderYAxis(painter, size);
  }
}

bool StockCandlePainter::canKeepBaseLayer(const QPainter& painter, QSizeF size) const {
  if (!renderCacheManager() || !painter.paintEngine() || painter.paintEngine()->type() != QPaintEngine::Raster) {
    return false;
  }
  if (!(size.width() > 0 && size.height() > 0 && size.width() <= 16384 && size.height() <= 16384)) return false;
  if (painter.opacity() != 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver) return false;
  // The image lands on whole device pixels only under a plain translation.
  const QTransform& t = painter.worldTransform();
  const double dpr = painter.device()->devicePixelRatioF();
  const auto whole = [](double v) { return v == std::round(v); };
  return t.type() <= QTransform::TxTranslate && whole(t.dx() * dpr) && whole(t.dy() * dpr);
}

BaseLayerRenderDepends StockCandlePainter::baseLayerDepends(QSizeF size, double devicePixelRatio) const {
  return dependsFor(size, devicePixelRatio);
}

const BaseLayerRenderDepends& StockCandlePainter::dependsFor(QSizeF size, double devicePixelRatio) const {
  // A frame asks for them several times (each piece of a repaint, the
  // owner's record of what it shows); the inputs hold for the painter's life.
  if (_depends && _dependsSize == size && _dependsRatio == devicePixelRatio) return *_depends;
  _depends = std::make_unique<BaseLayerRenderDepends>();
  _dependsSize = size;
  _dependsRatio = devicePixelRatio;
  BaseLayerRenderDepends& d = *_depends;
  d.data = klineData().base();
  d.tailFrom = klineData().tailFrom();
  d.tail = klineData().tail();
  d.dataSize = klineData().size();
  d.visible.assign(_visible.begin(), _visible.end());
  d.latestKline = _in.latestKline;
  d.size = size;
  d.devicePixelRatio = devicePixelRatio;
  d.klineType = _in.klineType;
  d.elementStyle = _in.elementStyle;
  d.candleMode = _in.candleMode;
  d.market = _in.market;
  d.securityType = _in.securityType;
  d.tradeSession = _in.tradeSession;
  d.tradeDayType = _in.tradeDayType;
  d.theme = _in.theme;
  d.config = _in.config;
  d.multiLang = _in.multiLang;
  d.preClose = _in.preClose;
  d.maxLimit = _in.maxLimit;
  d.minLimit = _in.minLimit;
  d.mainHeight = _in.mainHeight;
  d.showLatestPriceLine = _in.showLatestPriceLine;
  d.showPreCloseLine = _in.showPreCloseLine;
  d.showMaxMinValue = _in.showMaxMinValue;
  d.loading = _in.loading;
  d.mainIndicator = _in.mainIndicator;
  d.secondaryIndicators = _in.secondaryIndicators;
  d.maPeriods = _in.maPeriods;
  d.maColors = _in.maColors;
  d.emaPeriods = _in.emaPeriods;
  d.emaColors = _in.emaColors;
  if (isTrend() && _in.showCrossLine) d.underlaidCrossIndex = currentCrossLineIndex();
  return d;
}

bool StockCandlePainter::coversGround(const QPainter& painter, QSizeF size) {
  _groundLeft = false;
  if (!backgroundIsFilled() || !canKeepBaseLayer(painter, size)) return false;
  const RenderCacheManager* manager = renderCacheManager();
  const BaseLayerRenderDepends& depends = dependsFor(size, painter.device()->devicePixelRatioF());
  const BaseLayerCache* kept = manager->getCache<BaseLayerCache>(RenderCacheType::baseLayer);
  if (!kept) return false;
  // The paths of drawBaseLayer that end in an opaque image: blitted, patched
  // after pushes, or kept afresh on a repeat or a push after a push.
  bool covered = kept->shows(depends) || kept->valid(depends);
  if (!covered && manager->patchesBase()) {
    covered = barsReplacedInPlace(kept->depends(), depends).has_value() ||
              (kept->hasImage() && kept->data().layout.latest && barsReplacedInPlace(kept->data().shown, depends));
  }
  _groundLeft = covered;
  return covered;
}

void StockCandlePainter::fillLeftGround(QPainter& painter, QSizeF size) {
  if (!_groundLeft) return;
  painter.fillRect(QRectF(QPointF(0, 0), size), _in.theme.backgroundColor);
}

void StockCandlePainter::drawBase(QPainter& painter, QSizeF size) {
  // The same start on the target and on a fresh layer: the fills of the
  // backgrounds sit on whole pixels.
  painter.setRenderHint(QPainter::Antialiasing, false);
  drawMainRenderer(painter, size);
  drawSecondaryIndicatorRenderers(painter, size);
}

void StockCandlePainter::drawBaseLayer(QPainter& painter, QSizeF size) {
  _keptBase = QImage();
  _patchedBase = false;
  if (!canKeepBaseLayer(painter, size)) {
    fillLeftGround(painter, size);
    drawBase(painter, size);
    return;
  }
  RenderCacheManager* manager = renderCacheManager();
  const double dpr = painter.device()->devicePixelRatioF();
  const BaseLayerCache* kept = manager->getCache<BaseLayerCache>(RenderCacheType::baseLayer);
  // A blit, once per piece of a repaint, copies nothing.
  if (kept && kept->shows(dependsFor(size, dpr)) && kept->paintCache(painter)) {
    _keptBase = kept->data().image;
    return;
  }
  BaseLayerRenderDepends depends = dependsFor(size, dpr);
  // When only bars replaced in place (pushes on the newest) set the kept
  // image apart and the main scale held, it is patched where they, the panes
  // whose scales moved and the latest-price lines lie, on the push's own
  // frame: a live tick costs its columns and a blit, not the whole base.
  // Only an opaque layer: a transparent one blends its edges once more when
  // blitted, and a patch would not give the frame drawn afresh. Any other
  // frame seen for the first time is drawn directly and only remembered: a
  // chart whose inputs change every frame pays nothing for the layer, and
  // the first repeat (a cross-line move, a repaint) or the second of two
  // pushes keeps it.
  const bool repeat = kept && kept->valid(depends);
  if (kept && kept->hasImage() && kept->data().layout.latest && backgroundIsFilled() && manager->patchesBase()) {
    const BaseLayerLayout& was = kept->data().layout;
    const std::optional<std::pair<int, int>> replaced = barsReplacedInPlace(kept->data().shown, depends);
    if (replaced && !was.placements.empty() && samePlacement(placement(-1), was.placements.front())) {
      PaintBounds bounds(*painter.device(), painter.font());
      BaseLayerLayout layout = baseLayout(bounds, size, true);
      const std::optional<QRegion> patch = replacedBarsRegion(*replaced, was, layout);
      const std::shared_ptr<BaseLayerCache> taken = patch ? manager->takeBaseLayer() : nullptr;
      QImage image = taken ? taken->takeImage() : QImage();
      if (!image.isNull()) {
        {
          QPainter layer(&image);
          layer.setFont(painter.font());
          layer.setClipRegion(*patch);
          for (const QRect& r : *patch) layer.fillRect(r, _in.theme.backgroundColor);
          drawBase(layer, size);
        }
        keepBaseLayer(painter, std::move(depends), std::move(image), std::move(layout));
        manager->countBasePatch();
        _patchedBase = true;
        return;
      }
    }
  }
  const bool opaque = backgroundIsFilled();
  // A push after a push: the ticks that follow patch the image this one keeps.
  const bool ticking = !repeat && kept && opaque && manager->patchesBase() &&
                       barsReplacedInPlace(kept->depends(), depends).has_value();
  const std::shared_ptr<BaseLayerCache> previous = manager->takeBaseLayer();
  QImage image;
  if (repeat || ticking) {
    const QSize pixels(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr)));
    const QImage::Format format = opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    // The image the last base left, when it fits, is drawn over again: a
    // fresh one of megabytes costs a page fault per few kilobytes.
    if (previous && previous->hasImage() && previous->data().image.size() == pixels &&
        previous->data().image.format() == format && previous->data().image.isDetached()) {
      image = previous->takeImage();
    } else {
      image = QImage(pixels, format);
    }
  }
  if (image.isNull()) {
    fillLeftGround(painter, size);
    drawBase(painter, size);
    PaintBounds bounds(*painter.device(), painter.font());
    BaseLayerRenderData left;
    if (previous && previous->hasImage()) {
      left = previous->data();
      left.image = previous->takeImage();
    }
    BaseLayerLayout layout = baseLayout(bounds, size, false);
    if (!left.image.isNull()) layout = std::move(left.layout);
    manager->saveCache(RenderCacheType::baseLayer,
                       std::make_unique<BaseLayerCache>(
                           std::move(depends), BaseLayerRenderData{std::move(left.image), std::move(left.shown),
                                                                   std::move(layout)}));
    return;
  }
  image.setDevicePixelRatio(dpr);
  if (opaque) {
    image.fill(_in.theme.backgroundColor);
  } else {
    image.fill(Qt::transparent);
  }
  {
    QPainter layer(&image);
    layer.setFont(painter.font());
    drawBase(layer, size);
  }
  PaintBounds bounds(*painter.device(), painter.font());
  keepBaseLayer(painter, std::move(depends), std::move(image), baseLayout(bounds, size, opaque));
}

void StockCandlePainter::keepBaseLayer(QPainter& painter, BaseLayerRenderDepends depends, QImage image,
                                       BaseLayerLayout layout) {
  BaseLayerRenderDepends shown = depends;
  auto cache = std::make_unique<BaseLayerCache>(
      std::move(depends), BaseLayerRenderData{std::move(image), std::move(shown), std::move(layout)});
  if (!cache->paintCache(painter)) return;
  _keptBase = cache->data().image;
  renderCacheManager()->saveCache(RenderCacheType::baseLayer, std::move(cache));
}

BaseLayerLayout StockCandlePainter::baseLayout(PaintBounds& bounds, QSizeF size, bool withLatest) {
  BaseLayerLayout layout;
  layout.placements.push_back(placement(-1));
  for (int i = 0; i < int(_indicatorRenderers.size()); ++i) layout.placements.push_back(placement(i));
  if (withLatest) layout.latest = latestPriceRegion(bounds, size);
  return layout;
}

std::optional<QRegion> StockCandlePainter::replacedBarsRegion(std::pair<int, int> replaced, const BaseLayerLayout& was,
                                                              const BaseLayerLayout& now) const {
  const std::size_t panes = _indicatorRenderers.size();
  if (was.placements.size() != panes + 1 || now.placements.size() != panes + 1 || !was.latest || !now.latest ||
      !samePlacement(now.placements[0], was.placements[0])) {
    return std::nullopt;
  }
  const int first = std::max(0, replaced.first - 1);
  const int last = std::min(int(_visible.size()) - 1, std::max(replaced.second, lastIndex()) + 1);
  QRegion change = slotColumns(first, last, kReplacedColumnPad).toAlignedRect();
  for (std::size_t i = 0; i < panes; ++i) {
    if (!samePlacement(now.placements[i + 1], was.placements[i + 1])) {
      change |= paneBand(int(i), kReplacedColumnPad).toAlignedRect();
    }
  }
  change |= *was.latest;
  change |= *now.latest;
  return change;
}

namespace {

// x / ratio × ratio gives x back, so the piece lands on the device pixels
// it was taken from.
bool exactAtRatio(const QRect& r, double ratio) {
  const auto exact = [ratio](int v) { return double(v) / ratio * ratio == double(v); };
  return exact(r.left()) && exact(r.top()) && exact(r.right() + 1) && exact(r.bottom() + 1);
}

}  // namespace

QImage StockCandlePainter::pieceGround(const QPainter& painter, const QRect& device) const {
  // A piece is drawn where the target's rows put its pixels in memory, in
  // the target's format: the blending of partly covered pixels works a few
  // pixels at a time from the row's alignment, and rounds by that.
  const auto* target = dynamic_cast<const QImage*>(painter.paintEngine()->paintDevice());
  const QTransform& toTarget = painter.deviceTransform();
  const QTransform& world = painter.worldTransform();
  const double dpr = _keptBase.devicePixelRatio();
  const double offsetX = toTarget.dx() - world.dx() * dpr;
  const double offsetY = toTarget.dy() - world.dy() * dpr;
  const bool sameBits = target && _keptBase.format() == QImage::Format_RGB32 &&
                        (target->format() == QImage::Format_RGB32 ||
                         target->format() == QImage::Format_ARGB32_Premultiplied);
  if (sameBits && offsetX == std::round(offsetX) && offsetY == std::round(offsetY)) {
    constexpr int kAlign = 64;
    const int tx = device.x() + int(offsetX);
    const int ty = device.y() + int(offsetY);
    if (tx >= 0 && ty >= 0 && tx + device.width() <= target->width() && ty + device.height() <= target->height()) {
      const qsizetype targetLine = target->bytesPerLine();
      const qsizetype width = qsizetype(device.width()) * 4;
      const qsizetype line = width + (((targetLine - width) % kAlign) + kAlign) % kAlign;
      auto* buffer = static_cast<uchar*>(std::malloc(std::size_t(line * device.height() + kAlign)));
      if (buffer) {
        const auto at = quintptr(target->constScanLine(ty) + qsizetype(tx) * 4) % kAlign;
        uchar* first = buffer + (at + kAlign - quintptr(buffer) % kAlign) % kAlign;
        QImage ground(first, device.width(), device.height(), line, target->format(), std::free, buffer);
        for (int row = 0; row < device.height(); ++row) {
          std::memcpy(ground.scanLine(row), _keptBase.constScanLine(device.y() + row) + qsizetype(device.x()) * 4,
                      std::size_t(width));
        }
        ground.setOffset(QPoint(device.x(), 0));
        ground.setDevicePixelRatio(dpr);
        return ground;
      }
    }
  }
  // Otherwise on whole rows of the base, as the base layer lies in the target.
  QImage rows = _keptBase.copy(QRect(0, device.top(), _keptBase.width(), device.height()));
  if (target && target->format() != rows.format()) rows.convertTo(target->format());
  rows.setOffset(QPoint(0, 0));
  rows.setDevicePixelRatio(dpr);
  return rows;
}

void StockCandlePainter::drawKeptPiece(QPainter& painter, const KeptPieceKey& key,
                                       const std::function<PieceDrawing()>& prepare,
                                       const std::optional<QRectF>& under) {
  RenderCacheManager* manager = renderCacheManager();
  const QPaintEngine* engine = painter.paintEngine();
  const QTransform world = painter.worldTransform();
  const double dpr = _keptBase.devicePixelRatio();
  if (!manager || !manager->keepsPieces() || _keptBase.isNull() || !engine || engine->type() != QPaintEngine::Raster ||
      world.type() > QTransform::TxTranslate || painter.opacity() != 1 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver || !painter.device() ||
      painter.device()->devicePixelRatioF() != dpr) {
    // A piece with nothing to draw (a panel that no longer fits) has no paint.
    if (const PieceDrawing drawing = prepare(); drawing.paint) {
      painter.save();
      drawing.paint(painter);
      painter.restore();
    }
    return;
  }
  const QTransform toDevice = world * QTransform::fromScale(dpr, dpr);
  const KeptPiece* kept = manager->keptPiece(key);
  KeptPiece made;
  if (!kept && _patchedBase) {
    if (const PieceDrawing drawing = prepare(); drawing.paint) {
      painter.save();
      drawing.paint(painter);
      painter.restore();
    }
    return;
  }
  if (!kept) {
    PieceDrawing drawing = prepare();
    if (!drawing.paint) return;
    const QRect device = toDevice.mapRect(drawing.marks).toAlignedRect();
    if (device.isEmpty() || !_keptBase.rect().contains(device) || !exactAtRatio(device, dpr)) {
      painter.save();
      drawing.paint(painter);
      painter.restore();
      return;
    }
    QImage image = pieceGround(painter, device);
    {
      QPainter onPiece(&image);
      onPiece.setFont(painter.font());
      onPiece.setRenderHints(painter.renderHints());
      onPiece.setPen(painter.pen());
      onPiece.setBrush(painter.brush());
      onPiece.setWorldTransform(world * QTransform::fromTranslate(-image.offset().x() / dpr, -device.y() / dpr));
      if (drawing.ground) {
        onPiece.save();
        drawing.ground(onPiece);
        onPiece.restore();
      }
      drawing.paint(onPiece);
    }
    if (image.offset().x() != device.x() || image.width() != device.width()) {
      image = image.copy(QRect(device.x() - image.offset().x(), 0, device.width(), device.height()));
    }
    image.setDevicePixelRatio(dpr);
    made = KeptPiece{std::move(image), device, std::move(drawing.paint)};
    kept = &made;
  }
  const QRect& device = kept->deviceRect;
  // The rows of `under`, in device pixels of the surface.
  int from = device.bottom() + 1;
  int to = from;
  if (under) {
    const QRect rows = toDevice.mapRect(*under).toAlignedRect() & device;
    if (!rows.isEmpty()) {
      from = rows.top();
      to = rows.bottom() + 1;
    }
  }
  painter.save();
  painter.setWorldTransform(QTransform());
  const auto blit = [&](int top, int bottom) {
    if (bottom <= top) return;
    const QRectF source(0, top - device.top(), device.width(), bottom - top);
    painter.drawImage(QPointF(device.left() / dpr, top / dpr), kept->image, source);
  };
  blit(device.top(), std::min(from, device.bottom() + 1));
  blit(std::max(to, device.top()), device.bottom() + 1);
  painter.restore();
  if (to > from) {
    painter.save();
    painter.setWorldTransform(QTransform());
    painter.setClipRect(QRectF(device.left() / dpr, from / dpr, device.width() / dpr, (to - from) / dpr),
                        Qt::IntersectClip);
    painter.setWorldTransform(world);
    kept->paint(painter);
    painter.restore();
  }
  if (kept == &made) manager->keepPiece(key, std::move(made));
}

void StockCandlePainter::drawLegends(QPainter& painter, QSizeF size) {
  if (_in.loading) return;
  // The bands sit on whole pixels, whatever the base left the painter with.
  painter.setRenderHint(QPainter::Antialiasing, false);
  const double w = yAxisWidth();
  painter.translate(w, 0);
  _mainRenderer->renderTopText(painter, _chartSize);
  painter.translate(-w, 0);
  for (const auto& renderer : _indicatorRenderers) renderer->renderTopText(painter, size);
}

void StockCandlePainter::drawCrossLine(QPainter& painter, QSizeF size) {
  for (const auto& renderer : _indicatorRenderers) renderer->renderCrossLine(painter, size);
  const double w = yAxisWidth();
  painter.translate(w, 0);
  _mainRenderer->renderCrossLine(painter, _chartSize);
  painter.translate(-w, 0);
}

void StockCandlePainter::prepareToMeasure(PaintBounds& bounds, QSizeF size) {
  auto onSize = std::exchange(_in.onPaintSize, {});
  {
    QPainter p(&bounds);
    p.setFont(bounds.font());
    prepareToDraw(p, size);
  }
  _in.onPaintSize = std::move(onSize);
}

QRegion StockCandlePainter::overlayRegion(PaintBounds& bounds, QSizeF size) {
  // A measuring pass: the owner hears of the cross line from the real frame.
  auto onEvent = std::exchange(_in.onKLineEvent, {});
  auto onShow = std::exchange(_in.setShowCrossLine, {});
  bounds.clear();
  {
    QPainter p(&bounds);
    p.setFont(bounds.font());
    // The bands under the legends belong to the layout, as the base does.
    bounds.setMarksOnly(true);
    drawLegends(p, size);
    bounds.setMarksOnly(false);
    drawCrossLine(p, size);
  }
  _in.onKLineEvent = std::move(onEvent);
  _in.setShowCrossLine = std::move(onShow);
  return bounds.region();
}

QRegion StockCandlePainter::latestPriceRegion(PaintBounds& bounds, QSizeF size) {
  if (_in.loading) return {};
  bounds.clear();
  {
    QPainter p(&bounds);
    p.setFont(bounds.font());
    p.translate(yAxisWidth(), 0);
    _mainRenderer->drawLatestPriceLine(p, size);
  }
  // The y-axis labels the badges leave out, or showed again, change with them.
  QRegion region = bounds.region();
  if (const auto rows = _mainRenderer->latestBadgeRows()) {
    const double reach = StockMainRenderer::kBadgeLabelReach;
    const double w = yAxisWidth();
    const double top = rows->first - reach;
    const double height = rows->second - rows->first + 2 * reach;
    region |= QRectF(0, top, w, height).toAlignedRect();
    region |= QRectF(size.width() - w, top, w, height).toAlignedRect();
  }
  return region;
}

std::vector<double> StockCandlePainter::placement(int area) const {
  if (area >= 0) {
    if (std::size_t(area) >= _indicatorRenderers.size()) return {};
    const StockIndicatorRenderer& pane = *_indicatorRenderers[std::size_t(area)];
    return {pane.hasRange() ? 1.0 : 0.0, pane.displayMaxValue(), pane.displayMinValue()};
  }
  const StockMainRenderer& main = *_mainRenderer;
  return {_chartSize.width(),
          _chartSize.height(),
          yAxisWidth(),
          _elementWidth,
          _elementGap,
          _lineWidth,
          _candleLineWidth,
          double(_elementStyle),
          double(_visible.size()),
          double(_indicatorRenderers.size()),
          main.topValue(),
          main.bottomValue(),
          main.maxValue(),
          main.minValue(),
          main.valueScale(),
          double(main.extremeIndex(true)),
          double(main.extremeIndex(false)),
          double(latestIndex())};
}

QRectF StockCandlePainter::paneBand(int index, double pad) const {
  const double top = getIndicatorTop(index);
  return QRectF(QPointF(0, top - pad), QPointF(_chartSize.width() + 2 * yAxisWidth(), top + indicatorHeight() + pad));
}

QRectF StockCandlePainter::slotColumns(int first, int last, double pad) const {
  const double w = yAxisWidth();
  const double left = w + first * _elementWidth - pad;
  const double right = w + (last + 1) * _elementWidth + pad;
  return QRectF(QPointF(left, 0), QPointF(right, _chartSize.height()));
}

bool StockCandlePainter::blitsBaseLayer(const QPainter& painter, QSizeF size) const {
  if (!canKeepBaseLayer(painter, size)) return false;
  const BaseLayerCache* kept = renderCacheManager()->getCache<BaseLayerCache>(RenderCacheType::baseLayer);
  return kept && kept->shows(dependsFor(size, painter.device()->devicePixelRatioF()));
}

bool StockCandlePainter::backgroundIsFilled() const {
  return _in.backgroundFilled && _in.theme.backgroundColor.alpha() == 255;
}

bool StockCandlePainter::usesFixedMainHeight() const {
  // The flag without a height has nothing to read: laid out as without it.
  return _in.config.fixedMainHeight && _in.mainHeight && std::isfinite(*_in.mainHeight);
}

double StockCandlePainter::mainHeight() const {
  if (usesFixedMainHeight()) return *_in.mainHeight;
  const auto n = double(_in.secondaryIndicators.size());
  const KLineConfig& c = _in.config;
  if (n > 0) return (totalHeight() - c.xAxisHeight - n * c.secondaryGap) / (n + 3) * 3;
  return totalHeight() - c.xAxisHeight;
}

double StockCandlePainter::indicatorHeight() const {
  if (usesFixedMainHeight()) return mainHeight() * _in.config.secondaryHeightRatio;
  return mainHeight() / 3;
}

double StockCandlePainter::getIndicatorTop(int index) const {
  const KLineConfig& c = _in.config;
  double top = mainHeight() + index * indicatorHeight() + (index + 1) * c.secondaryGap;
  if (!c.xAxisAtBottom) top += c.xAxisHeight;
  return top;
}

double StockCandlePainter::xAxisTextTop() const {
  return _in.config.xAxisAtBottom ? totalHeight() - _in.config.xAxisHeight : mainHeight();
}

int StockCandlePainter::xToElementIndex(double x) const {
  const auto length = double(_visible.size());
  if (length == 0 || !(_elementWidth > 0)) return -1;
  const double slot = std::floor(x / _elementWidth);
  // Only a finite slot may become an index.
  if (!std::isfinite(slot)) return -1;
  if (slot >= length) return int(length) - 1;
  if (slot < 0) return 0;
  return int(slot);
}

int StockCandlePainter::currentCrossLineIndex() const {
  int i = xToElementIndex(_crossLineX);
  if (i < 0) return -1;
  const int last = lastIndex();
  if (last != -1 && last < i) i = last;
  return i;
}

int StockCandlePainter::lastIndex() const {
  for (int i = int(_visible.size()) - 1; i >= 0; --i) {
    const KlineVOPtr& p = _visible[std::size_t(i)];
    if (p && !p->isPlaceholder) return i;
  }
  return -1;
}

int StockCandlePainter::latestIndex() const {
  if (!_in.latestKline) return lastIndex();
  for (std::size_t i = 0; i < _visible.size(); ++i) {
    const KlineVOPtr& p = _visible[i];
    if (p && p->time == _in.latestKline->time) return int(i);
  }
  return lastIndex();
}

double StockCandlePainter::latestPrice() const { return _in.latestKline ? _in.latestKline->priceOrClose() : kNaN; }

double StockCandlePainter::latestPriceRate() const { return _in.latestKline ? _in.latestKline->changeRate : kNaN; }

double StockCandlePainter::maxIndicatorHeight() const {
  return double(_in.secondaryIndicators.size()) * (indicatorHeight() + _in.config.secondaryGap);
}

double StockCandlePainter::maxSizeHeight() const {
  if (!_in.mainHeight) return totalHeight();
  return *_in.mainHeight + maxIndicatorHeight() + _in.config.xAxisHeight;
}

QString StockCandlePainter::formatPrice(double value) const {
  return StockPriceFormatter::formatPrice(_in.market, _in.securityType, value);
}

StockCandlePainter::Tone StockCandlePainter::toneOf(const KlineVO& point, int index) const {
  computeTones();
  const auto previous = [&]() -> std::optional<Tone> {
    if (index <= 0 || _tones.empty()) return std::nullopt;
    return _tones[std::min(std::size_t(index - 1), _tones.size() - 1)];
  };
  if (isTrend()) {
    double reference = point.preClose;
    if (_in.klineType == KlineType::trend && index == 0) reference = _in.preClose.value_or(kNaN);
    if (point.price > reference) return Tone::gain;
    if (point.price < reference) return Tone::fall;
    return previous().value_or(Tone::flat);
  }
  if (point.isGain()) return Tone::gain;
  if (!point.isEqual()) return Tone::fall;
  if (index <= 0) return Tone::gain;
  const std::size_t before = std::size_t(index - 1);
  const double previousClose = before < _visible.size() && _visible[before] ? _visible[before]->close : kNaN;
  if (point.close > previousClose) return Tone::gain;
  if (point.close < previousClose) return Tone::fall;
  return previous().value_or(Tone::gain);
}

void StockCandlePainter::computeTones() const {
  if (_tonesReady) return;
  _tonesReady = true;
  // One pass from the left: a flat bar takes the tone already worked out for
  // the bar before it, so a long flat run costs one step per bar.
  _tones.clear();
  _tones.reserve(_visible.size());
  for (std::size_t i = 0; i < _visible.size(); ++i) {
    const KlineVOPtr& p = _visible[i];
    _tones.push_back(p ? toneOf(*p, int(i)) : (_tones.empty() ? Tone::flat : _tones.back()));
  }
}

void StockCandlePainter::handleGainColor(Paint& paint) const {
  paint.color = _in.theme.riseColor;
  if (_elementStyle == ElementStyle::hollow) {
    paint.style = PaintingStyle::stroke;
    paint.strokeWidth = _lineWidth;
  }
}

void StockCandlePainter::handlePaintColor(Paint& paint, const KlineVO& point, int index) const {
  switch (toneOf(point, index)) {
    case Tone::gain:
      handleGainColor(paint);
      return;
    case Tone::fall:
      paint.color = _in.theme.fallColor;
      return;
    case Tone::flat:
      paint.color = _in.theme.flatColor;
      return;
  }
}

const KlineVO* StockCandlePainter::lastVo() const {
  const int last = lastIndex();
  if (last >= 0) return _visible[std::size_t(last)].get();
  return _visible.empty() ? nullptr : _visible.back().get();
}

const KlineVO* StockCandlePainter::legendVo() const {
  if (_in.showCrossLine) {
    const int i = currentCrossLineIndex();
    if (i >= 0 && std::size_t(i) < _visible.size()) return _visible[std::size_t(i)].get();
  }
  return lastVo();
}

void StockCandlePainter::setShowCrossLine(bool show) {
  _in.showCrossLine = show;
  if (_in.setShowCrossLine) _in.setShowCrossLine(show);
}

void StockCandlePainter::saveBSTPointDrawCenter(int index, QPointF center) {
  if (index >= 0 && std::size_t(index) < _bstCenters.size()) _bstCenters[std::size_t(index)] = center;
}

std::optional<QPointF> StockCandlePainter::bstPointDrawCenter(int index) const {
  if (index < 0 || std::size_t(index) >= _bstCenters.size()) return std::nullopt;
  return _bstCenters[std::size_t(index)];
}

}  // namespace qorvi::kline
