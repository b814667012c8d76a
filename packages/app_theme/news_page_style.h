// The sizes of the news centre's frame: the tab bar above it, the split of
// the news page into its list and the article beside it, and the width of
// the detail column of the news index. The same in every theme.
#pragma once

#include <QtGlobal>

namespace qorvi::theme {

struct NewsIndexTopBarStyle {
  static constexpr int kHeight = 32;
  static constexpr qreal kLabelPaddingV = 2;
  static constexpr int kSelectedWeight = 800;
  static constexpr int kOtherWeight = 100;
  static constexpr int kTabRowWidth = 640;
  // The arrow and the refresh button sit as in the quote centre's bar (`TopTabBarStyle`).
};

struct NewsPageStyle {
  static constexpr int kListWidth = 350;
  static constexpr int kLine = 1;
};

struct NewsIndexPageStyle {
  static constexpr int kDetailWidth = 372;
};

}  // namespace qorvi::theme
