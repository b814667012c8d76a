// The named colour palette of a theme. Screens take every colour from the
// current theme's palette by name (AppTheme::color), never by value, so a theme
// switch recolours everything. `reverse` swaps the rise and fall colours for
// the readers that mean "up" or "down" (raiseFall, toColor, AppTheme::raiseFall).
#pragma once

#include <QColor>
#include <QRgb>
#include <memory>
#include <optional>

namespace qorvi::theme {

class CustomColor {
public:
  // The colours a palette supplies; the six extras default to 0xFF35363D.
  struct Supplied {
    QRgb primary, secondary, raise, fall, flat, blue, coral, background, contentBackground, tintBackground,
        hoverBackground, placeholderBackground, panelBackground, maskBackground, primaryText, secondaryText,
        tertiaryText, remarksText, buttonText, highlightText, accentText, warningText, primaryDivider,
        secondaryDivider, orange, grey, extra11, extra12, extra13, extra14, extra15, extra16, extra17, extra18,
        extra19;
    QRgb extra20 = kDefaultExtra, extra21 = kDefaultExtra, extra22 = kDefaultExtra, extra23 = kDefaultExtra,
         extra24 = kDefaultExtra, extra25 = kDefaultExtra;
  };

  // Colours to replace in copyWith; unset ones keep the receiver's.
  struct Overrides {
    std::optional<QRgb> primary, secondary, raise, fall, flat, blue, coral, background, contentBackground,
        tintBackground, hoverBackground, placeholderBackground, panelBackground, maskBackground, primaryText,
        secondaryText, tertiaryText, remarksText, buttonText, highlightText, accentText, warningText,
        primaryDivider, secondaryDivider, orange, grey, extra11, extra12, extra13, extra14, extra15, extra16,
        extra17, extra18, extra19, extra20, extra21, extra22, extra23, extra24, extra25;
  };

  static constexpr QRgb kDefaultExtra = 0xFF35363D;

  explicit CustomColor(const Supplied& s);
  virtual ~CustomColor() = default;
  CustomColor(const CustomColor&) = default;
  CustomColor& operator=(const CustomColor&) = default;

  // A new palette with the given colours replaced; it starts unreversed.
  [[nodiscard]] CustomColor copyWith(const Overrides& o) const;

  // Declaration order is the palette's order.
  QColor primary, secondary, raise, fall, flat, blue, coral, background, contentBackground, tintBackground,
      hoverBackground, placeholderBackground, panelBackground, maskBackground, primaryText, secondaryText,
      tertiaryText, remarksText, buttonText, highlightText, accentText, warningText, primaryDivider,
      secondaryDivider, orange;
  QColor lightRed{QColor::fromRgba(0xFFEF6666)};
  QColor lightGreen{QColor::fromRgba(0xFF69C276)};
  QColor grey;
  QColor gold{QColor::fromRgba(0xFFD2A257)};
  QColor cyan{QColor::fromRgba(0xFF00C0CC)};
  QColor steelBlue{QColor::fromRgba(0xFF7594D0)};
  QColor royalBlue{QColor::fromRgba(0xFF5A86DC)};
  QColor purple{QColor::fromRgba(0xFFB884E6)};
  QColor taupe{QColor::fromRgba(0xFFA18A8A)};
  QColor extra11;
  QColor systemBlue{QColor::fromRgba(0xFF007AFF)};
  QColor skyBlue{QColor::fromRgba(0xFF4DA3F8)};
  QColor emerald{QColor::fromRgba(0xFF18B078)};
  QColor red{QColor::fromRgba(0xFFF54345)};
  QColor extra12, extra13, extra14, extra15, extra16, extra17, extra18, extra19, extra20, extra21, extra22, extra23,
      extra24, extra25;

  // Rise and fall swapped; AppTheme is its only writer.
  bool reverse = false;

  // The colour of a signed change: `flat` for none, zero (either sign) or a
  // value that is not finite; otherwise `raise` for up and `fall` for down,
  // swapped when reversed.
  [[nodiscard]] const QColor& raiseFall(std::optional<double> value) const;
};

// The base palettes of the package themes.
class DarkColor final : public CustomColor {
public:
  DarkColor();
};

class LightColor final : public CustomColor {
public:
  LightColor();
};

// The shared base palettes, made on first use. Every build of the package
// themes uses these same objects, reversal flag included.
[[nodiscard]] const std::shared_ptr<CustomColor>& darkColor();
[[nodiscard]] const std::shared_ptr<CustomColor>& lightColor();

}  // namespace qorvi::theme
