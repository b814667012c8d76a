// The colour table of the picture captcha. Under a theme it takes the
// palette roles of the theme in force; inside the login window, which is
// always light, it keeps that window's own fixed palette.
#pragma once

#include <QColor>

#include "app_theme/custom_color.h"

namespace qorvi::theme {

struct CaptchaStyle {
  QColor background;
  QColor title;
  QColor text;
  QColor hint;
  QColor divider;
  QColor link;
  QColor button;
  QColor buttonDisabled;
  QColor buttonText;
  // The picture's own backing: white in every theme, the broker draws on white.
  QColor imageBox = Qt::white;
  QColor imageErrorBox;
  QColor imageErrorText;
  // The ground of the provider's web page around its widget, in every theme.
  QColor webGround = QColor(0xF5, 0xF5, 0xF5);

  // The login window's palette.
  [[nodiscard]] static CaptchaStyle loginWindow() {
    CaptchaStyle c;
    c.background = Qt::white;
    c.title = QColor(0x18, 0x18, 0x18);
    c.text = QColor(0x18, 0x18, 0x18);
    c.hint = QColor(0xB9, 0xB9, 0xB9);
    c.divider = QColor(0xEE, 0xEE, 0xEE);
    c.link = QColor(0xBC, 0x93, 0x5C);
    c.button = QColor(0xE9, 0x24, 0x24);
    c.buttonDisabled = QColor(0xF8, 0xBD, 0xBD);
    c.buttonText = Qt::white;
    c.imageErrorBox = QColor(0xF8, 0xF8, 0xF8);
    c.imageErrorText = QColor(0x99, 0x99, 0x99);
    return c;
  }

  [[nodiscard]] static CaptchaStyle build(const CustomColor &p) {
    CaptchaStyle c;
    c.background = p.contentBackground;
    c.title = p.primaryText;
    c.text = p.primaryText;
    c.hint = p.tertiaryText;
    c.divider = p.primaryDivider;
    c.link = p.secondary;
    c.button = p.primary;
    c.buttonDisabled = p.primary;
    c.buttonDisabled.setAlphaF(0.5);
    c.buttonText = p.buttonText;
    c.imageErrorBox = p.tintBackground;
    c.imageErrorText = p.remarksText;
    return c;
  }
};

}  // namespace qorvi::theme
