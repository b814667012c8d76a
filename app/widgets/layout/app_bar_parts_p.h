// Pieces the app bars of this folder share.
#pragma once

#include "app/widgets/common/themed_color.h"

#include <functional>

class QWidget;

namespace qorvi::ui {
class GeneralIconButton;
}

namespace qorvi::ui::app_bar {

// The slot at the bar's leading edge, and the back arrow centred in it.
inline constexpr int kLeadingWidth = 56;
inline constexpr int kBackIcon = 24;

// The back arrow filling the leading slot of a bar `barHeight` high.
[[nodiscard]] GeneralIconButton* backButton(int barHeight, ThemedColor color, std::function<void()> onPressed,
                                            QWidget* parent = nullptr);

}  // namespace qorvi::ui::app_bar
