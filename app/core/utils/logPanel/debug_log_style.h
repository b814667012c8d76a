// Colours and sizes of the debug log panel in one place. The badge colours
// are named colours of the theme's palette.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>
#include <QString>

namespace qorvi::core::debug_log_style {

struct TagColor {
  const char* tag;  // upper case
  QColor theme::CustomColor::* color;
};

inline constexpr TagColor kTagColors[] = {
    {"ERROR", &theme::CustomColor::red},
    {"WARNING", &theme::CustomColor::orange},
    {"INFO", &theme::CustomColor::blue},
};
// Green, so "DEBUG" and every other tag.
inline constexpr QColor theme::CustomColor::* kOtherTagColor = &theme::CustomColor::emerald;

// The badge colour of a tag in `palette`, the tag compared in upper case.
[[nodiscard]] QColor tagColor(const QString& tag, const theme::CustomColor& palette);

inline constexpr int kPagePadding = 12;
inline constexpr int kSpacing = 8;
inline constexpr int kTitlePixelSize = 16;
inline constexpr int kMonoPixelSize = 12;
inline constexpr int kBadgePixelSize = 10;
inline constexpr int kRowHPadding = 12;
inline constexpr int kRowVPadding = 6;
inline constexpr int kBadgeHPadding = 5;
inline constexpr int kBadgeVPadding = 1;
inline constexpr int kBadgeRadius = 3;
inline constexpr int kMessageMaxLines = 2;

}  // namespace qorvi::core::debug_log_style
