#include "app_theme/notice_style.h"

#include "app_theme/custom_color.h"
#include "app_theme/styles.h"

namespace qorvi::theme {

void assignNoticeStyles(Styles& s, const CustomColor& c) {
  s.noticeBar.titleFg = c.primaryText;
  s.noticeBar.linkFg = c.primary;
  s.noticeBar.closeFg = c.tertiaryText;
  s.noticeBar.iconFg = c.orange;
  s.noticeBar.bandFg = c.primaryText;

  s.systemNotice.textFg = c.primaryText;
  s.systemNotice.buttonBg = c.primary;
}

}  // namespace qorvi::theme
