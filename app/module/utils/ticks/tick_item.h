// The painted rows of the tick lists. A row is laid out once, when its tick
// first shows: its texts are formatted and shaped then, and a paint only
// draws them. The highlight of a newly pushed tick is the row's pulse on the
// list's frame clock (GridView::pulseRow), so it ends with the row.
#pragma once

#include "app/quote/models/trade_model.h"
#include "app/widgets/table/grid_cell.h"

#include <QGlyphRun>
#include <QHash>
#include <QSizeF>
#include <QStaticText>
#include <memory>
#include <optional>

namespace qorvi::module::ticks {

// One text of a row, shaped for its font once: glyph by glyph when it is a
// figure the font places so (times, prices, volumes are), else laid out.
struct TickText {
  QString text;
  QSizeF size;
  qreal pixelSize = 0;
  int weight = 400;
  // A figure's glyphs from the text's top-left; else `laidOut`.
  std::optional<QGlyphRun> figure;
  std::shared_ptr<const QStaticText> laidOut;

  // With its top-left at `at`, in the painter's pen.
  void draw(QPainter& painter, QPointF at) const;
};
using TickTextPtr = std::shared_ptr<const TickText>;

// The texts of one list's rows by the values they show. A tape repeats its
// minute or second, a handful of prices and whole-lot volumes, so a new row
// mostly finds its texts here without formatting or shaping anything; a new
// value is formatted and shaped once. Each kind keeps at most a bounded
// number of values (the rows hold their own texts).
class TickRowTexts final {
public:
  enum class Look : unsigned char { compact, full };
  TickRowTexts(QString symbol, Look look);

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] TickTextPtr time(const std::optional<QString>& time);
  [[nodiscard]] TickTextPtr price(const std::optional<double>& price, const QString& symbol);
  [[nodiscard]] TickTextPtr volume(const std::optional<qint64>& volume);
  [[nodiscard]] TickTextPtr mark(const std::optional<QString>& typeCode);

private:
  [[nodiscard]] static bool typeDecides(const QString& symbol);
  void setDigits(int digits);

  QString _symbol;
  int _timeLength;
  qreal _timeSize;
  int _timeWeight;
  qreal _valueSize;
  QString _digitsOf;
  bool _digitsByType = false;
  int _digits = 0;
  QHash<quint64, TickTextPtr> _times;
  QHash<quint64, TickTextPtr> _prices;
  QHash<qint64, TickTextPtr> _volumes;
  TickTextPtr _noVolume;
  QHash<QString, TickTextPtr> _marks;
};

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
  // cached quote's at paint). `texts`: the list's, whose symbol stands in for
  // a tick without one.
  TickItem(const quote::TradeModel& tick, TickRowTexts& texts, std::optional<double> preClose);

  void paint(QPainter& painter, const QRectF& rect, const table::CellPaintState& state) const override;

  [[nodiscard]] const QString& timeText() const { return _time->text; }
  [[nodiscard]] const QString& priceText() const { return _price->text; }
  [[nodiscard]] const QString& volumeText() const { return _volume->text; }
  [[nodiscard]] quote::TradeDirection direction() const { return _direction; }

private:
  TickTextPtr _time;
  TickTextPtr _price;
  TickTextPtr _volume;
  QString _symbol;
  std::optional<double> _priceValue;
  std::optional<double> _preClose;
  quote::TradeDirection _direction;
};

// One row of the full list: "HH:mm:ss", the type mark, the price, the volume
// and the direction glyph, in flex columns 80, (10), 100, 100, 30.
class TickDetailTile final : public table::CellElement {
public:
  TickDetailTile(const quote::TradeModel& tick, TickRowTexts& texts, std::optional<double> preClose);

  void paint(QPainter& painter, const QRectF& rect, const table::CellPaintState& state) const override;

  [[nodiscard]] const QString& timeText() const { return _time->text; }
  [[nodiscard]] const QString& markText() const { return _mark->text; }
  [[nodiscard]] const QString& priceText() const { return _price->text; }
  [[nodiscard]] const QString& volumeText() const { return _volume->text; }
  // Strength (0–1) of the flash at a pulse's progress: forward then back,
  // ease-out.
  [[nodiscard]] static double flashStrength(double progress);

private:
  TickTextPtr _time;
  TickTextPtr _mark;
  TickTextPtr _price;
  TickTextPtr _volume;
  QString _symbol;
  std::optional<double> _priceValue;
  std::optional<double> _preClose;
  quote::TradeDirection _direction;
};

}  // namespace qorvi::module::ticks
