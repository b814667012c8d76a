#include "app/widgets/layout/app_bar_parts_p.h"

#include "app/widgets/button/general_icon_button.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"

namespace qorvi::ui::app_bar {

const theme::AppBarStyle& style(const QWidget* widget) { return theme::AppTheme::of(widget).styles().appBar; }

GeneralIconButton* backButton(int barHeight, ThemedColor color, std::function<void()> onPressed, QWidget* parent) {
  const theme::AppBarStyle& st = style(parent);
  const int icon = st.backIconSize;
  GeneralIconButton::Options back;
  back.iconSize = icon;
  back.padding = QMargins((st.leadingWidth - icon) / 2, (barHeight - icon) / 2, (st.leadingWidth - icon) / 2,
                          (barHeight - icon) / 2);
  back.icon.glyph = theme::glyph::back;
  back.color = std::move(color);
  back.onPressed = std::move(onPressed);
  return new GeneralIconButton(std::move(back), parent);
}

}  // namespace qorvi::ui::app_bar
