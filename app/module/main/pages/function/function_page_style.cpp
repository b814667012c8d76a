#include "app/module/main/pages/function/function_page_style.h"

#include "app_theme/app_theme.h"

namespace qorvi::module::main {

FunctionPageStyle FunctionPageStyle::of(const QWidget* widget) {
  const auto& c = theme::AppTheme::of(widget).color();
  FunctionPageStyle s;
  s.pageBackground = c.background;
  s.headingText = c.primaryText;
  s.titleText = c.primaryText;
  s.descText = c.tertiaryText;
  s.border = c.primaryDivider;
  s.hoverBackground = c.hoverBackground;
  return s;
}

}  // namespace qorvi::module::main
