// Names a palette colour as a parameter of a component, resolved against the
// current palette when painting.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace qorvi::theme {

class CustomColor;

// The palette's colours in its order, less `secondary` and the extras past 15.
enum class ColorType {
  primary,
  raise,
  fall,
  flat,
  blue,
  coral,
  background,
  contentBackground,
  tintBackground,
  hoverBackground,
  placeholderBackground,
  panelBackground,
  maskBackground,
  primaryText,
  secondaryText,
  tertiaryText,
  remarksText,
  buttonText,
  highlightText,
  accentText,
  warningText,
  primaryDivider,
  secondaryDivider,
  orange,
  lightRed,
  lightGreen,
  grey,
  gold,
  cyan,
  steelBlue,
  royalBlue,
  purple,
  taupe,
  extra11,
  systemBlue,
  skyBlue,
  emerald,
  red,
  extra12,
  extra13,
  extra14,
  extra15,
};

inline constexpr int kColorTypeCount = static_cast<int>(ColorType::extra15) + 1;

// The palette's colour of that name; `raise` and `fall` follow the palette's
// reversal as raiseFall does.
[[nodiscard]] const QColor& toColor(ColorType type, const CustomColor& palette);

// "primaryText"; the member name of the enumeration.
[[nodiscard]] QString colorTypeName(ColorType type);
[[nodiscard]] std::optional<ColorType> colorTypeByName(const QString& name);

}  // namespace qorvi::theme
