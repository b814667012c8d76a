#include "app_theme/quote_detail_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

namespace qorvi::theme {

QuoteDetailStyles QuoteDetailStyles::build(const CustomColor& c) {
  QuoteDetailStyles s;
  s.brokerQueue.textFg = c.secondaryText;

  s.grandBroker.titleFg = c.primaryText;
  s.grandBroker.updateFg = c.tertiaryText;
  s.grandBroker.headingFg = c.primaryText;
  s.grandBroker.nameFg = c.primaryText;
  s.grandBroker.valueFg = c.secondaryText;
  s.grandBroker.houseFg = c.primary;

  // The section header of the detail page: the placeholder grey (extra12)
  // with the primary divider as its border.
  s.moduleTitle.background = c.extra12;
  s.moduleTitle.border = c.primaryDivider;
  s.moduleTitle.textFg = c.primaryText;

  s.select.entryFg = c.primaryText;
  s.select.selectedFg = c.highlightText;
  s.select.divider = c.primaryDivider;
  s.select.buttonFg = c.primaryText;

  s.dashboardCell.labelFg = c.secondaryText;
  s.dashboardCell.valueFg = c.primaryText;
  s.dashboardCell.flatFg = c.flat;

  s.priceNotice.background = c.contentBackground;
  s.priceNotice.textFg = c.primaryText;
  s.priceNotice.capsuleFg = c.primary;
  return s;
}

QuoteDetailStyles QuoteDetailStyles::of(const QWidget* widget) { return build(AppTheme::of(widget).color()); }

}  // namespace qorvi::theme
