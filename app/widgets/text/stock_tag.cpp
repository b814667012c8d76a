#include "app/widgets/text/stock_tag.h"

#include "app/core/utils/symbol_badge.h"
#include "app_theme/app_theme.h"
#include "app_theme/market_tag_style.h"

#include <QPointer>
#include <memory>

namespace qorvi::ui {

StockTagLook stockTagLook(core::MarketType market) {
  const theme::MarketTagStyle& s = theme::marketTagStyle();
  switch (market) {
    case core::MarketType::hk:
      return {QStringLiteral("HK"), s.hkBg};
    case core::MarketType::us:
      return {QStringLiteral("US"), s.usBg};
    case core::MarketType::sh:
      return {QStringLiteral("SH"), s.mainlandBg};
    case core::MarketType::sz:
      return {QStringLiteral("SZ"), s.mainlandBg};
    case core::MarketType::unknown:
      break;
  }
  return {QStringLiteral("NA"), s.unknownBg};
}

core::SymbolBadge* stockTag(core::MarketType market, QWidget* parent) {
  const StockTagLook look = stockTagLook(market);
  core::SymbolBadge::TextLook text;
  text.background = look.background;
  text.padding = QMarginsF(1, 0, 1, 0);
  text.radius = 1;
  text.pixelSize = 7;
  // Read when the badge paints, from the theme its own window offers.
  auto self = std::make_shared<QPointer<QWidget>>();
  text.textColor = [self] { return theme::AppTheme::of(self->data()).color().contentBackground; };
  auto* badge = core::SymbolBadge::text(look.text, std::move(text), parent);
  *self = badge;
  theme::AppTheme::repaintOnChange(badge);
  return badge;
}

}  // namespace qorvi::ui
