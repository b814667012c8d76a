// The painted rows of a watchlist list: WatchlistTile (a security) and
// WatchlistTile4Fund (a fund) are cell elements of the list's GridView, one
// per row spanning the row, built from the row's model when it changes and
// kept until then. Nothing per row is a widget.
//
// A security row flashes for one second behind its content when its last
// price moves: the first price seen (none before) does not flash, a second
// move within the second restarts the flash with the newer move's colours.
#pragma once

#include "app/module/utils/charts/mini_chart/mini_series.h"
#include "app/widgets/table/grid_cell.h"

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

namespace qorvi::table {
struct GridSpec;
}  // namespace qorvi::table

namespace qorvi::module::watchlist {

// The colours of a watchlist grid (rows, separators, hover, selection) in
// `palette`, set again on each theme change. An opaque selection hides a
// flash under it.
void applyWatchlistGridColours(table::GridSpec& spec, const theme::CustomColor& palette, bool opaqueSelection);

// Sizes of a watchlist row.
struct WatchlistTileStyle {
  static constexpr qreal kRowHeight = 48;
  static constexpr qreal kSidePadding = 12;
  static constexpr qreal kNamePixelSize = 13;
  static constexpr qreal kCodePixelSize = 10;
  static constexpr qreal kLineGap = 4;
  static constexpr qreal kDelayMarkHeight = 9;
  static constexpr qreal kPositionMarkHeight = 8;
  static constexpr qreal kChartGap = 4;
  static constexpr qreal kChartWidth = 50;
  static constexpr qreal kChartHeight = 30;
  static constexpr qreal kPriceWidth = 84;
  static constexpr qreal kPricePadding = 8;
  static constexpr qreal kPricePixelSize = 14;
  static constexpr qreal kChangeWidth = 64;
  static constexpr qreal kChangeHeight = 22;
  static constexpr qreal kChangeRadius = 2;
  static constexpr qreal kChangePadding = 4;
  static constexpr qreal kChangePixelSize = 13;
  static constexpr int kFlashMs = 1000;
  // The selected row: the accent colour at this opacity.
  static constexpr qreal kSelectedOpacity = 0.08;
  inline static const QString kDelayPicture = QStringLiteral("assets/images/quote_delay.svg");
  inline static const QString kPositionPicture = QStringLiteral("assets/images/wodechicang.svg");
};

// The flash state of one security's row.
struct RowFlash {
  double lastPrice = 0;
  double lastMove = 0;
  // Monotonic ms at which the flash ends; 0: not flashing.
  qint64 until = 0;

  // A new last price seen at `now`: true when the row starts (or restarts) a flash.
  bool step(double price, qint64 now);
  [[nodiscard]] bool flashing(qint64 now) const { return until != 0 && now < until; }
};

// What a security row shows, worked out from its quote model.
struct TileContent {
  QString name;
  QString symbol;
  QString code;
  bool delisted = false;
  bool delayMark = false;
  bool positionMark = false;
  QString price;
  QColor priceColor;
  // The change rate, or the status text when `statusText` is set.
  QString change;
  bool statusText = false;
  QColor changeBackground;  // transparent when hidden
  QColor changeColor;
  bool chartShown = false;
  std::shared_ptr<charts::MiniSeries> series;
  QColor chartColor;
  QColor chartDash;
  // Flash colours, valid while the row flashes.
  std::optional<std::pair<QColor, QColor>> flash;
  QColor nameColor;
  QColor codeColor;
  bool isFund = false;

  // The same look but for the price and change texts.
  [[nodiscard]] bool sameLookBesideFigures(const TileContent& other) const;
};

// The rectangles of a row's parts, for painting and hit tests.
struct TileLayout {
  QRectF name;
  QRectF secondLine;
  QRectF chart;
  QRectF price;
  QRectF change;
  static TileLayout of(const QRectF& row, bool chartShown);
};

class WatchlistTile : public table::CellElement {
public:
  explicit WatchlistTile(TileContent content) : _c(std::move(content)) {}
  void paint(QPainter& painter, const QRectF& rect, const table::CellPaintState& state) const override;
  [[nodiscard]] const TileContent& content() const { return _c; }
  // New price and change texts, the rest of the look unchanged (see
  // TileContent::sameLookBesideFigures).
  void takeFigures(TileContent&& next) {
    _c.price = std::move(next.price);
    _c.change = std::move(next.change);
  }
  // Where the figures of a row painted in `rect` sit: what takeFigures repaints.
  [[nodiscard]] static QRectF figuresRect(const QRectF& rect, bool chartShown);
  // Whether the name is cut in a row of `rect`.
  [[nodiscard]] bool nameIsCut(const QRectF& rect) const;

protected:
  // The name and the line under it, drawn once into an image per look and copied after.
  void paintNameBlock(QPainter& painter, const TileLayout& layout, const table::CellPaintState& state) const;
  void drawNameBlock(QPainter& painter, const TileLayout& layout, const table::CellPaintState& state) const;
  void paintPriceAndChange(QPainter& painter, const TileLayout& layout, const table::CellPaintState& state) const;
  TileContent _c;
};

// A fund row: the same layout without the mini chart, flash or live quote.
class WatchlistTile4Fund final : public WatchlistTile {
public:
  using WatchlistTile::WatchlistTile;
  void paint(QPainter& painter, const QRectF& rect, const table::CellPaintState& state) const override;
};

// Paints `text` right-aligned (or centred) in `box`, its font shrunk until it fits.
void paintFittedText(QPainter& painter, const QRectF& box, const QString& text, QFont font, const QColor& color,
                     Qt::Alignment alignment);

}  // namespace qorvi::module::watchlist
