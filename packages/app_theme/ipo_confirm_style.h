// The style table of the IPO subscription confirmation page: the detail
// rows, the shaded band of the principal, the agreement line and the submit
// button, whose colour follows its state over a short animation.
#pragma once

#include "app_theme/custom_color.h"
#include "app_theme/styles.h"

#include <QColor>

namespace qorvi::theme {

struct IpoConfirmStyle {
  qreal sidePadding = 16;
  qreal headingSize = 16;
  int headingWeight = 500;
  qreal headingHeight = 44;
  qreal rowHeight = 36;
  qreal labelSize = 14;
  qreal valueSize = 14;
  // The label's share of the width; the value takes the rest.
  qreal labelShare = 2.0 / 7.0;
  qreal bandIndent = 12;
  qreal bandGap = 7;
  qreal hintSize = 12;
  qreal hintHeight = 24;

  qreal agreementSize = 13;
  qreal checkerSize = 16;
  qreal checkerGap = 6;
  qreal agreementHeight = 24;
  qreal buttonGap = 20;
  qreal buttonHeight = 44;
  qreal buttonLabelSize = 16;
  int buttonLabelWeight = 500;
  qreal bottomGap = 20;
  int colourAnimationMs = 200;

  QColor background;
  QColor label;
  QColor value;
  QColor heading;
  QColor band;
  QColor hint;
  QColor agreement;
  QColor link;
  QColor divider;
  QColor buttonEnabled;
  QColor buttonDisabled;
  QColor buttonLabel;

  [[nodiscard]] static IpoConfirmStyle build(const CustomColor& c, const Styles& styles) {
    IpoConfirmStyle s;
    s.background = c.contentBackground;
    s.label = c.secondaryText;
    s.value = c.primaryText;
    s.heading = c.primaryText;
    s.band = c.tintBackground;
    s.hint = c.tertiaryText;
    s.agreement = c.secondaryText;
    s.link = c.primary;
    s.divider = c.primaryDivider;
    s.buttonEnabled = c.primary;
    s.buttonDisabled = styles.primaryButton.disabledBg;
    s.buttonLabel = c.buttonText;
    return s;
  }
};

}  // namespace qorvi::theme
