#include "app/widgets/layout/app_bar_parts_p.h"

#include "app/widgets/button/general_icon_button.h"
#include "app_theme/icon_glyph.h"

namespace qorvi::ui::app_bar {

GeneralIconButton* backButton(int barHeight, ThemedColor color, std::function<void()> onPressed, QWidget* parent) {
  GeneralIconButton::Options back;
  back.iconSize = kBackIcon;
  back.padding = QMargins((kLeadingWidth - kBackIcon) / 2, (barHeight - kBackIcon) / 2,
                          (kLeadingWidth - kBackIcon) / 2, (barHeight - kBackIcon) / 2);
  back.icon.glyph = theme::glyph::back;
  back.color = std::move(color);
  back.onPressed = std::move(onPressed);
  return new GeneralIconButton(std::move(back), parent);
}

}  // namespace qorvi::ui::app_bar
