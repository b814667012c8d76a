#include "app/module/utils/kline_chart/component/utils/kline_watermark.h"

#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"
#include "app/module/utils/kline_chart/component/renderer/render_cache.h"
#include "app/module/utils/kline_chart/component/renderer/stock_main_renderer.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app_theme/icon_glyph.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace qorvi::kline {

namespace {

// The mark drawn by strokes where the icon font lacks it. Stroking the
// antialiased path costs about as much as the rest of a frame, so it is
// stroked once per size, colour and device pixel ratio into an image that
// every chart of the thread copies.
class GlyphPaint final : public ElementPaint {
public:
  GlyphPaint(QPainterPath path, QRectF box, double size, QColor color)
      : _path(std::move(path)), _box(box), _size(size), _color(std::move(color)) {}
  void paint(QPainter& painter) const override {
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF square(_box.center().x() - _size / 2, _box.center().y() - _size / 2, _size, _size);
    painter.drawImage(square.topLeft(), imageAt(dpr));
  }

private:
  const QImage& imageAt(double dpr) const {
    // Few sizes are ever shown at once: a handful of windows in one or two ratios.
    static thread_local QHash<QString, QImage> stroked;
    const QString key = QString::number(_size, 'g', 17) + QLatin1Char('/') + QString::number(_color.rgba(), 16) +
                        QLatin1Char('/') + QString::number(dpr, 'g', 17);
    if (const auto it = stroked.constFind(key); it != stroked.cend()) return *it;
    if (stroked.size() >= 16) stroked.clear();
    const int side = int(std::ceil(_size * dpr)) + 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      theme::paintIconStandIn(p, QRectF(0, 0, _size, _size), _path, _size, _color);
    }
    return *stroked.insert(key, image);
  }

  QPainterPath _path;
  QRectF _box;
  double _size;
  QColor _color;
};

}  // namespace

void KLineWatermark::draw(QPainter& painter, QSizeF size, const StockCandlePainter& candlePainter) {
  const double mainHeight = candlePainter.mainHeight();
  const WaterMarkRenderDepends depends{QSizeF(size.width(), mainHeight)};
  RenderCacheManager* manager = candlePainter.renderCacheManager();
  if (replayCache<WaterMarkCache>(manager, RenderCacheType::waterMark, {}, depends, painter)) return;

  const double fontSize = size.width() / 2 * 19 / 150;
  if (!(fontSize >= 1) || !std::isfinite(fontSize) || !std::isfinite(mainHeight)) return;
  const QColor color = candlePainter.theme().waterMarkColor;
  const double gridTop = candlePainter.mainRenderer().gridTopY();
  std::shared_ptr<const ElementPaint> mark;
  const char32_t glyph = ui::redirodoro::waterMark;
  if (theme::fontHasIconGlyph(glyph, ui::kRedirodoroFamily)) {
    const TextPainter text = TextPainter::layout(QString::fromUcs4(&glyph, 1), color,
                                                 {.fontSize = fontSize,
                                                  .minWidth = size.width(),
                                                  .maxWidth = size.width(),
                                                  .align = Qt::AlignHCenter,
                                                  .lineHeight = 1.0,
                                                  .family = ui::kRedirodoroFamily});
    mark = std::make_shared<TextPaint>(text, QPointF(0, gridTop + (mainHeight - gridTop - text.height()) / 2));
  } else if (auto path = theme::iconGlyphStandIn(glyph, ui::kRedirodoroFamily)) {
    const QRectF box(0, gridTop + (mainHeight - gridTop - fontSize) / 2, size.width(), fontSize);
    mark = std::make_shared<GlyphPaint>(std::move(*path), box, fontSize, color);
  }
  if (!mark) return;
  mark->paint(painter);
  if (manager) {
    manager->saveCache(RenderCacheType::waterMark, std::make_unique<WaterMarkCache>(depends, WaterMarkRenderData{mark}));
  }
}

}  // namespace qorvi::kline
