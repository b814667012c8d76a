#include "app/module/main/pages/quote/index/quote_index_tab_item.h"

#include "app_theme/app_theme.h"

namespace qorvi::module::main {

ui::CustomTabBar::Options QuoteIndexTabItem::barOptions(QStringList labels) {
  ui::CustomTabBar::Options o;
  o.tabs = std::move(labels);
  o.isScrollable = true;
  o.fontSize = kLabelPx;
  o.horizontalPadding = kHorizontalPadding;
  o.verticalPadding = kVerticalPadding;
  o.labelColor = ui::ThemedColor::named(theme::ColorType::primaryText);
  o.unselectedLabelColor = ui::ThemedColor::named(theme::ColorType::secondaryText);
  o.indicatorColor = ui::ThemedColor::named(theme::ColorType::primary);
  o.indicatorWidth = kIndicatorLength;
  return o;
}

}  // namespace qorvi::module::main
