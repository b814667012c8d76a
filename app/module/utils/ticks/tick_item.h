// The painted rows of the tick lists. A row is laid out once, when its tick
// first shows: its texts are formatted and shaped then, and a paint only
// draws them. The highlight of a newly pushed tick is the row's pulse on the
// list's frame clock (GridView::pulseRow), so it ends with the row.
#pragma once

#include "app/quote/models/trade_model.h"
#include "app/widgets/table/grid_cell.h"

#include <QStaticText>
#include <memory>
#include <optional>

namespace qorvi::module::ticks {

// The mark of a trade type ("P", "M", "Y", "X", "D", "U"); empty for none.
[[nodiscard]] QString tradeTypeMark(const std::optional<QString>& typeCode);

// Sign of the price against the previous close: 1 above, -1 below, 0 equal
// or unknown.
[[nodiscard]] int priceSide(std::optional<double> price, std::optional<double> preClose);

// Paints a direction glyph of the icon font, or a drawn stand-in where the
// font lacks it (a triangle up for buy, down for sell, a dot otherwise).
void paintDirectionGlyph(QPainter& painter, const QRectF& box, char32_t codePoint, quote::TradeDirection direction,
                         qreal pixelSize, const QColor& color);

// One row of the compact list: "HH:mm", the price, the volume and the
// direction glyph.
class TickItem final : public table::CellElement {
public:
  // `preClose`: the previous close the price is tinted against (none: the
  // cached quote's at paint).
  TickItem(const quote::TradeModel& tick, const QString& fallbackSymbol, std::optional<double> preClose);

  void paint(QPainter& painter, const QRectF& rect, const table::CellPaintState& state) const override;

  [[nodiscard]] const QString& timeText() const { return _time; }
  [[nodiscard]] const QString& priceText() const { return _price; }
  [[nodiscard]] const QString& volumeText() const { return _volume; }
  [[nodiscard]] quote::TradeDirection direction() const { return _direction; }

private:
  QString _time;
  QString _price;
  QString _volume;
  QString _symbol;
  std::optional<double> _priceValue;
  std::optional<double> _preClose;
  quote::TradeDirection _direction;
  std::shared_ptr<const QStaticText> _timeShaped;
  std::shared_ptr<const QStaticText> _priceShaped;
  std::shared_ptr<const QStaticText> _volumeShaped;
};

// One row of the full list: "HH:mm:ss", the type mark, the price, the volume
// and the direction glyph, in flex columns 80, (10), 100, 100, 30.
class TickDetailTile final : public table::CellElement {
public:
  TickDetailTile(const quote::TradeModel& tick, const QString& fallbackSymbol, std::optional<double> preClose);

  void paint(QPainter& painter, const QRectF& rect, const table::CellPaintState& state) const override;

  [[nodiscard]] const QString& timeText() const { return _time; }
  [[nodiscard]] const QString& markText() const { return _mark; }
  [[nodiscard]] const QString& priceText() const { return _price; }
  [[nodiscard]] const QString& volumeText() const { return _volume; }
  // Strength (0–1) of the flash at a pulse's progress: forward then back,
  // ease-out.
  [[nodiscard]] static double flashStrength(double progress);

private:
  QString _time;
  QString _mark;
  QString _price;
  QString _volume;
  QString _symbol;
  std::optional<double> _priceValue;
  std::optional<double> _preClose;
  quote::TradeDirection _direction;
  std::shared_ptr<const QStaticText> _timeShaped;
  std::shared_ptr<const QStaticText> _markShaped;
  std::shared_ptr<const QStaticText> _priceShaped;
  std::shared_ptr<const QStaticText> _volumeShaped;
};

}  // namespace qorvi::module::ticks
