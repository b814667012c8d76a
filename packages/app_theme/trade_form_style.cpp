#include "app_theme/trade_form_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <map>
#include <memory>
#include <vector>

namespace qorvi::theme {

TradeFormStyles TradeFormStyles::build(const CustomColor& c) {
  TradeFormStyles s;
  s.rowItem.background = c.background;
  s.rowItem.titleFg = c.primaryText;
  s.rowItem.border = c.primaryDivider;

  s.assetPanel.fieldFg = c.primaryText;
  s.assetPanel.hintFg = c.remarksText;
  s.assetPanel.border = c.primaryDivider;
  s.assetPanel.focusBorder = c.primary;
  s.assetPanel.stepFg = c.primaryText;
  s.assetPanel.stepDisabledFg = c.remarksText;
  s.assetPanel.textFg = c.primaryText;
  s.assetPanel.secondaryFg = c.secondaryText;
  s.assetPanel.linkFg = c.primary;
  s.assetPanel.highlightFg = c.primary;

  s.bStockRisk.titleFg = c.primaryText;
  s.bStockRisk.bodyFg = c.primaryText;
  s.bStockRisk.linkFg = c.primary;
  s.bStockRisk.tickFg = c.remarksText;

  s.hkSplit.primaryFg = c.primaryText;
  s.hkSplit.secondaryFg = c.secondaryText;
  s.hkSplit.divider = c.primaryDivider;
  s.hkSplit.headerBg = c.hoverBackground;
  return s;
}

const TradeFormStyles& tradeFormStyles(const QWidget* widget) {
  // One table per palette, told apart by the colours the tables read.
  static std::map<std::vector<QRgb>, std::unique_ptr<TradeFormStyles>> built;
  const CustomColor& c = AppTheme::of(widget).color();
  std::vector<QRgb> key;
  for (const QColor* color : {&c.background, &c.primaryText, &c.primaryDivider, &c.remarksText, &c.primary,
                              &c.secondaryText, &c.hoverBackground}) {
    key.push_back(color->rgba());
  }
  std::unique_ptr<TradeFormStyles>& slot = built[key];
  if (!slot) slot = std::make_unique<TradeFormStyles>(TradeFormStyles::build(c));
  return *slot;
}

}  // namespace qorvi::theme
