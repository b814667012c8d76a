// Text levels and background kinds: palette colours named by their role.
#pragma once

#include <QColor>

namespace qorvi::theme {

class CustomColor;

enum class TextLevel { primary, secondary, teritary, remarks, button, highlight, accent, warning };

enum class BackgroundType { system, content, tint, hover, placeholder, panel, mask };

[[nodiscard]] const QColor& textColor(TextLevel level, const CustomColor& palette);
[[nodiscard]] const QColor& backgroundColor(BackgroundType type, const CustomColor& palette);

}  // namespace qorvi::theme
