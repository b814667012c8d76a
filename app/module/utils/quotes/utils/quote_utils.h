// Shared services of the quote screens: the quote event bus of the security
// detail page, the rise/fall colours of values, prices and row flashes, and
// the value cells and row borders of the quote list tables.
#pragma once

#include "app/module/utils/quotes/utils/models.h"
#include "app/quote/models/quote_model.h"
#include "app/widgets/table/grid_cell.h"
#include "json/json.h"
#include "streams/event_bus.h"

#include <QColor>
#include <QString>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class QWidget;

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::module::quotes {

class QuoteUtils final {
public:
  // One per engine (each window has its own), made on first use.
  [[nodiscard]] static QuoteUtils& instance();

  // The detail page's events; delivered later on the same loop, in order.
  [[nodiscard]] streams::EventBus& eventBus() { return _eventBus; }

  // Start and end colours of the flash behind a row whose price changed.
  [[nodiscard]] static std::pair<QColor, QColor> getRiseFallAnimationColor(const theme::AppTheme& theme,
                                                                           double change);
  // Text colour of a signed value; with `isBlock` the colour of a filled tile.
  [[nodiscard]] static QColor tintValueBySign(std::optional<double> value, const theme::AppTheme& theme,
                                              bool isBlock = false);
  // A price against `preClose`, else the previous close of the symbol's cached quote.
  [[nodiscard]] static QColor tintPrice(const theme::AppTheme& theme, const std::optional<QString>& symbol,
                                        std::optional<double> price, std::optional<QColor> neutralColor = std::nullopt,
                                        std::optional<double> preClose = std::nullopt);
  // Whether a broker-queue entry is the house's own broker number.
  [[nodiscard]] static bool ignoreCase(const std::optional<QString>& brokerId);
  // Tile weights of the gainers-and-losers map: the largest at most four
  // times the smallest, order kept; all 1 when nothing is positive.
  [[nodiscard]] static std::vector<double> statisticMaxScale(std::span<const double> values);

private:
  QuoteUtils() = default;
  streams::EventBus _eventBus;
};

// Price decimals by symbol: 2 on Shanghai and Shenzhen except ETFs and
// Shanghai B shares, else 3 (an index of Hong Kong or the US included).
[[nodiscard]] int getPriceFloatByCode(const std::optional<QString>& symbol,
                                      const quote::QuoteModel* quoteModel = nullptr);

// Rise, fall or flat colour of a signed value in the theme of `context`.
[[nodiscard]] QColor raiseFallColor(const QWidget* context, std::optional<double> value,
                                    bool readAppThemeOnly = false);

// The bottom-only border under a quote table row.
struct RowBorder {
  qreal width = 0.5;
  QColor color;
};
[[nodiscard]] RowBorder getRowBorder(const QWidget* context);

// A right-aligned value cell of a quote table row, as the painted table draws it.
struct QuoteValueCell {
  table::GridCell cell;
  qreal height = 50;
  QColor background;
  RowBorder border;
};
// Coloured by the row's "changeRate" (missing: 0) when `colorBySign`, else flat.
[[nodiscard]] QuoteValueCell renderCell(const QWidget* context, const QString& text, const Json& row,
                                        bool colorBySign = false);
[[nodiscard]] QuoteValueCell renderCellByData(const QWidget* context, const QString& text, double value);

}  // namespace qorvi::module::quotes
