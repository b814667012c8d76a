// The style tables of the dialogs: the house modal dialog and its action
// buttons, the trade screens' tip dialogs, the framed desktop page and the
// red close button they share. Sizes are the same in every theme; colours
// are palette roles or fixed, filled in by Styles::build.
#pragma once

#include "app_theme/box_shadow_style.h"
#include "app_theme/text_style.h"

#include <QColor>
#include <QMargins>

namespace qorvi::theme {

// A button of a dialog's action row.
struct DialogActionStyle {
  qreal width = 88;
  qreal height = 32;
  // Space on the button's left, between it and the one before.
  int leftMargin = 16;
  qreal radius = 4;
  qreal borderWidth = 1;
  int fontSize = 14;
  int fontWeight = 500;
  // What the focus ring takes around a button on each side.
  int ringRoom = 3;

  QColor cancelBorder;
};

// The house modal dialog.
struct DialogStyle {
  int headerHeight = 36;
  int headerPixelSize = 14;
  int dividerHeight = 1;
  int bodyTopGap = 18;
  int iconSize = 24;
  int iconLeft = 24;
  int actionTopMargin = 10;
  int actionRightMargin = 24;
  int actionBottomMargin = 24;
  int closeInset = 12;
  qreal radius = 8;
  // The box never comes closer than this to the window's height.
  int screenMargin = 48;
  // Room around the box that its shadow reaches (less at the top: it falls down).
  int shadowSide = 32;
  int shadowTop = 20;
  // Around the title and the content unless the caller gives its own.
  QMarginsF textPadding{12, 0, 12, 16};
  TextStyle title{.pixelSize = 16, .weight = 700};
  TextStyle content{.pixelSize = 16};

  BoxShadow shadow{QColor::fromRgba(0x1A000000), QPointF(0, 12), 20, 12};
  // The type and tip icons.
  QColor iconTint;
};

// The tip and confirmation dialogs of the trade screens.
struct TipsDialogStyle {
  int pcWidth = 400;
  int popWidth = 500;
  int buttonWidth = 100;
  int headerHeight = 36;
  int headerPixelSize = 14;
  qreal radius = 6;
  int screenMargin = 48;
  int closeInset = 12;
  int iconSize = 24;
  // The icon's inset from the box's left edge and from the header.
  int iconLeft = 24;
  int iconTop = 24;
  TextStyle title{.pixelSize = 16, .weight = 600};
  QMargins titlePadding{32, 16, 24, 4};
  QMargins titlePaddingWithIcon{12, 24, 24, 4};
  QMargins contentPaddingWithIcon{60, 8, 24, 8};
  // Around the Cancel and Continue row (the buttons' focus rings come off it).
  QMargins buttonRowMargins{0, 16, 24, 22};

  // The older confirmation: a taller header with the close mark at its left,
  // the body inset all round, and a fixed row of filled buttons.
  int popHeaderHeight = 37;
  int popBodyPadding = 15;
  int popButtonRowHeight = 78;
  int popButtonHeight = 32;
  int popButtonSpacing = 24;
  qreal popButtonRadius = 4;
  int popButtonFontSize = 14;
  int popButtonFontWeight = 500;
  // The close mark: a small badge with a cross, in a square as high as the header.
  QPointF closeBadgeAt{12.5, 12.5};
  qreal closeBadgeSize = 12;
  qreal closeCrossArm = 2.6;
  qreal closeCrossWidth = 1.2;

  // A label-and-value row of the dialogs' contents.
  QMargins itemMargins{0, 8, 0, 13};
  int itemLabelWidth = 74;
  int itemLabelGap = 10;
  int itemTipsGap = 6;
  TextStyle itemLabel{.pixelSize = 15, .height = 1.0};
  TextStyle itemValue{.pixelSize = 15, .height = 1.5};
  TextStyle itemTips{.pixelSize = 12, .height = 1.0};

  QColor closeBadgeBg;
  QColor closeCrossFg{Qt::white};
  QColor popButtonBg;
  QColor popButtonFg{Qt::white};
};

// A whole page in a titled frame over the window.
struct DesktopDialogStyle {
  int titleHeight = 40;
  int titlePixelSize = 15;
  qreal titleDividerHeight = 1;
  qreal radius = 10;
  int closeInset = 6;
  int closeSize = 24;
  int closeGlyphSize = 20;

  QColor background;
  QColor titleDivider;
  QColor closeFg;
};

// The red close button of dialogs and sub-windows; the same in every theme.
struct CloseButtonStyle {
  int size = 14;
  qreal glyphInset = 2;
  qreal glyphWidth = 1.2;
  // The cross's arms stop this fraction of the glyph box short of its edges.
  qreal glyphMargin = 0.2;

  QColor fill{QColor::fromRgba(0xFFFF6058)};
  QColor fillOver{QColor::fromRgba(0xFFD32F2F)};
  QColor fillDown{QColor::fromRgba(0xFFB71C1C)};
  QColor glyphOver{QColor::fromRgba(0xFF000000)};
  QColor glyphDown{QColor::fromRgba(0xFFF0F0F0)};
};

}  // namespace qorvi::theme
