// Pieces the app bars of this folder share.
#pragma once

#include "app/widgets/common/themed_color.h"

#include <functional>

class QWidget;

namespace qorvi::ui {
class GeneralIconButton;
}

namespace qorvi::theme {
struct AppBarStyle;
}

namespace qorvi::ui::app_bar {

// The app bar style of the theme in force for `widget`.
[[nodiscard]] const theme::AppBarStyle& style(const QWidget* widget);

// The back arrow filling the leading slot (the app bar style's leading width)
// of a bar `barHeight` high.
[[nodiscard]] GeneralIconButton* backButton(int barHeight, ThemedColor color, std::function<void()> onPressed,
                                            QWidget* parent = nullptr);

}  // namespace qorvi::ui::app_bar
