// The palette's replaceable colours, in declaration order, for code that
// treats them all alike (construction, copyWith).
#pragma once

#define QORVI_THEME_REPLACEABLE_COLORS(X)                                                                         \
  X(primary) X(secondary) X(raise) X(fall) X(flat) X(blue) X(coral) X(background) X(contentBackground)             \
  X(tintBackground) X(hoverBackground) X(placeholderBackground) X(panelBackground) X(maskBackground)               \
  X(primaryText) X(secondaryText) X(tertiaryText) X(remarksText) X(buttonText) X(highlightText) X(accentText)     \
  X(warningText) X(primaryDivider) X(secondaryDivider) X(orange) X(grey) X(extra11) X(extra12) X(extra13)          \
  X(extra14) X(extra15) X(extra16) X(extra17) X(extra18) X(extra19) X(extra20) X(extra21) X(extra22) X(extra23)    \
  X(extra24) X(extra25)
