// The sizes of the financing page, by role: the same in every theme.
#pragma once

namespace qorvi::theme {

struct FinancingPageStyle {
  static constexpr int kHeaderHeight = 32;
  static constexpr int kHeaderInset = 12;
  static constexpr int kTitleSize = 14;
  static constexpr int kTipSize = 11;
  static constexpr int kTitleTipGap = 8;
  static constexpr int kRefreshIcon = 18;
  static constexpr int kDetailWidth = 375;
};

}  // namespace qorvi::theme
