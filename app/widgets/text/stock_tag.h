// The tiny badge with the market of a security (upper-case abbreviation, 7 px,
// on the market's colour).
#pragma once

#include "app/core/enums/market_enums.h"

#include <QColor>
#include <QString>

class QWidget;

namespace qorvi::core {
class SymbolBadge;
}

namespace qorvi::ui {

struct StockTagLook {
  QString text;
  QColor background;
};

[[nodiscard]] StockTagLook stockTagLook(core::MarketType market);

// A badge for `market`; its text follows the theme's content background.
core::SymbolBadge* stockTag(core::MarketType market, QWidget* parent = nullptr);

}  // namespace qorvi::ui
