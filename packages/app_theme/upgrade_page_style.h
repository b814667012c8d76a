// The sizes of the upgrade window, by role: the same in every theme.
#pragma once

#include <QSize>

namespace qorvi::theme {

struct UpgradePageStyle {
  static constexpr int kHorizontalMargin = 30;
  static constexpr int kVerticalMargin = 24;
  static constexpr int kIconSize = 44;
  static constexpr int kIconGap = 14;
  static constexpr int kTitlePx = 16;
  static constexpr int kSubtitlePx = 14;
  static constexpr int kBlockGap = 15;
  static constexpr int kNotesHeight = 112;
  static constexpr int kNotesRadius = 4;
  static constexpr int kNotesPx = 12;
  static constexpr int kTrackHeight = 8;
  static constexpr int kTrackRadius = 4;
  static constexpr QSize kButtonSize{100, 32};
  static constexpr int kButtonGap = 16;
  static constexpr int kButtonRadius = 4;
  static constexpr int kButtonPx = 14;
};

}  // namespace qorvi::theme
