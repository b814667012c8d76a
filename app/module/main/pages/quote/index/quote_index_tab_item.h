// The look of one quote-centre tab label (15 px, centred, 12/5 padding),
// shared by the bars that show the quote centre's kind of top tabs.
#pragma once

#include "app/widgets/tab_bar/custom_tab_bar.h"

#include <QStringList>

namespace qorvi::module::main {

struct QuoteIndexTabItem {
  static constexpr qreal kLabelPx = 15;
  static constexpr qreal kHorizontalPadding = 12;
  static constexpr qreal kVerticalPadding = 5;
  static constexpr qreal kIndicatorLength = 20;

  // A scrollable bar of these labels in the theme's colours, followed live.
  [[nodiscard]] static ui::CustomTabBar::Options barOptions(QStringList labels);
};

}  // namespace qorvi::module::main
