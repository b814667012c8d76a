// Colours and sizes of the debug log panel, in one place until the theme
// library takes them over.
#pragma once

#include <QColor>
#include <QString>

namespace qorvi::core::debug_log_style {

struct TagColor {
  const char* tag;  // upper case
  QRgb color;
};

inline constexpr TagColor kTagColors[] = {
    {"ERROR", 0xFFF44336},    // red
    {"WARNING", 0xFFFF9800},  // orange
    {"INFO", 0xFF2196F3},     // blue
};
inline constexpr QRgb kOtherTagColor = 0xFF4CAF50;  // green, so "DEBUG"
inline constexpr QRgb kBadgeTextColor = 0xFFFFFFFF;

// The badge colour of a tag, compared in upper case.
[[nodiscard]] QColor tagColor(const QString& tag);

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
