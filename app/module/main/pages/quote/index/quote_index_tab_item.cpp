#include "app/module/main/pages/quote/index/quote_index_tab_item.h"

#include "app_theme/app_theme.h"

namespace qorvi::module::main {

ui::CustomTabBar::Options QuoteIndexTabItem::barOptions(QStringList labels, const QWidget* context) {
  const auto& palette = theme::AppTheme::of(context).color();
  ui::CustomTabBar::Options o;
  o.tabs = std::move(labels);
  o.isScrollable = true;
  o.fontSize = kLabelPx;
  o.horizontalPadding = kHorizontalPadding;
  o.verticalPadding = kVerticalPadding;
  o.labelColor = palette.primaryText;
  o.unselectedLabelColor = palette.secondaryText;
  o.indicatorColor = palette.primary;
  o.indicatorWidth = kIndicatorLength;
  return o;
}

}  // namespace qorvi::module::main
