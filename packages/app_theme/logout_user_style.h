// The style tables of the internet-user log-off window (the risk notice and
// its two buttons), of its success dialog and of the developer pages. Sizes
// are the same in every theme; colours are palette roles of the theme in
// force.
#pragma once

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

struct LogoutUserPageStyle {
  int noticeLeft = 32;
  int noticeTop = 24;
  int noticeRight = 24;
  int titlePixelSize = 20;
  int titleWeight = 500;
  int blockGap = 16;
  int contentPixelSize = 15;
  qreal boxRadius = 8;
  int boxPadding = 16;
  int rulePixelSize = 14;
  int ruleGap = 16;
  int barSidePadding = 24;
  int barVerticalPadding = 16;
  int buttonGap = 16;
  int buttonHeight = 40;
  qreal acceptRadius = 44;
  qreal acceptBorder = 1;
  int acceptPixelSize = 16;
  int acceptWeight = 500;

  QColor pageBg;
  QColor titleFg;
  QColor contentFg;
  QColor boxBg;
  QColor ruleFg;
  QColor barBg;
  QColor acceptFg;
};

struct LogoutUserSuccStyle {
  int padding = 24;
  int image = 48;
  int imageGap = 16;
  int titlePixelSize = 18;
  int titleWeight = 700;
  int textPixelSize = 14;
  // Below the title, the manager line, the hotline line, the Hong Kong row
  // and the mainland row.
  int afterTitle = 13;
  int afterLine = 16;
  int beforeButton = 24;
  int buttonWidth = 100;
  int buttonHeight = 32;
  qreal buttonRadius = 4;
  qreal buttonBorder = 1;
  int buttonPixelSize = 16;
  int buttonWeight = 500;

  QColor bg;
  QColor titleFg;
  QColor textFg;
  QColor numberFg;
  QColor buttonBg;
  QColor buttonBorderFg;
  QColor buttonFg;
};

struct DeveloperPageStyle {
  int listTop = 10;
  int chartTop = 20;
  int chartInset = 12;
  int chartHeight = 200;
  int leftAxisWidth = 40;
  int rightAxisWidth = 45;

  QColor firstSeries;
  QColor secondSeries;
};

struct LogoutUserStyles {
  LogoutUserPageStyle page;
  LogoutUserSuccStyle success;
  DeveloperPageStyle developer;

  [[nodiscard]] static LogoutUserStyles build(const CustomColor& c) {
    LogoutUserStyles s;
    LogoutUserPageStyle& p = s.page;
    p.pageBg = c.panelBackground;
    p.titleFg = c.primaryText;
    p.contentFg = c.secondaryText;
    p.boxBg = c.tintBackground;
    p.ruleFg = c.primaryText;
    p.barBg = c.panelBackground;
    p.acceptFg = c.primary;

    LogoutUserSuccStyle& d = s.success;
    d.bg = c.contentBackground;
    d.titleFg = c.primaryText;
    d.textFg = c.secondaryText;
    d.numberFg = c.primary;
    d.buttonBg = c.primary;
    d.buttonBorderFg = c.primary;
    d.buttonFg = c.buttonText;

    DeveloperPageStyle& v = s.developer;
    v.firstSeries = c.blue;
    v.secondSeries = c.orange;
    return s;
  }
};

// The tables of the theme in force, made anew on each call (a handful of
// roles; the pages read them when they lay out or paint).
[[nodiscard]] inline LogoutUserStyles logoutUserStyles(const AppTheme& theme) {
  return LogoutUserStyles::build(theme.color());
}

}  // namespace qorvi::theme
