#include "app_theme/custom_color.h"

#include "app_theme/custom_color_p.h"

#include <cmath>

namespace qorvi::theme {

CustomColor::CustomColor(const Supplied& s) {
#define QORVI_SET(name) name = QColor::fromRgba(s.name);
  QORVI_THEME_REPLACEABLE_COLORS(QORVI_SET)
#undef QORVI_SET
}

CustomColor CustomColor::copyWith(const Overrides& o) const {
  CustomColor copy(*this);
#define QORVI_REPLACE(name) \
  if (o.name) copy.name = QColor::fromRgba(*o.name);
  QORVI_THEME_REPLACEABLE_COLORS(QORVI_REPLACE)
#undef QORVI_REPLACE
  copy.reverse = false;
  return copy;
}

const QColor& CustomColor::raiseFall(std::optional<double> value) const {
  // A non-finite change (a failed division upstream) says nothing about the
  // direction, so it shows as unchanged rather than as a fall.
  if (!value || *value == 0 || !std::isfinite(*value)) return flat;
  const bool up = *value > 0;
  return up != reverse ? raise : fall;
}

DarkColor::DarkColor()
    : CustomColor(Supplied{
          .primary = 0xFFF54345,
          .secondary = 0xFFBC965F,
          .raise = 0xFFF13E3A,
          .fall = 0xFF04933D,
          .flat = 0xFF81868F,
          .blue = 0xFF417FEA,
          .coral = 0xFFFF804F,
          .background = 0xFF14161A,
          .contentBackground = 0xFF1B1D24,
          .tintBackground = 0x26BC965F,
          .hoverBackground = 0x8035363D,
          .placeholderBackground = 0xFF81868F,
          .panelBackground = 0xFF262830,
          .maskBackground = 0xBB35363D,
          .primaryText = 0xD8FFFFFF,
          .secondaryText = 0xA5FFFFFF,
          .tertiaryText = 0x72FFFFFF,
          .remarksText = 0x4DFFFFFF,
          .buttonText = 0xD8FFFFFF,
          .highlightText = 0xFFF54345,
          .accentText = 0xFFBC965F,
          .warningText = 0xFFF29B41,
          .primaryDivider = 0xFF0D0F11,
          .secondaryDivider = 0xFF35363D,
          .orange = 0xFFF29B41,
          .grey = 0xFF81868F,
          .extra11 = 0x1AF54345,
          .extra12 = 0xFF262830,
          .extra13 = 0xFF592B2F,
          .extra14 = 0xCCF54346,
          .extra15 = 0xFFBC965F,
          .extra16 = 0xFF332228,
          .extra17 = 0xFF35363D,
          .extra18 = 0xFF453425,
          .extra19 = 0xFF212E3F,
      }) {}

LightColor::LightColor()
    : CustomColor(Supplied{
          .primary = 0xFFE92424,
          .secondary = 0xFFBC935C,
          .raise = 0xFFEB3838,
          .fall = 0xFF00A93B,
          .flat = 0xFF898E97,
          .blue = 0xFF007AFF,
          .coral = 0xFFFF7540,
          .background = 0xFFF8F8F8,
          .contentBackground = 0xFFFFFFFF,
          .tintBackground = 0xFFF5FAFC,
          .hoverBackground = 0xFFF8F8F8,
          .placeholderBackground = 0xFFF3F3F3,
          .panelBackground = 0xFFFFFFFF,
          .maskBackground = 0xA6000000,
          .primaryText = 0xFF181818,
          .secondaryText = 0xFF666666,
          .tertiaryText = 0xFF999999,
          .remarksText = 0xFFB9B9B9,
          .buttonText = 0xFFFFFFFF,
          .highlightText = 0xFFE92424,
          .accentText = 0xFFBC935C,
          .warningText = 0xFFF1922E,
          .primaryDivider = 0xFFEEEEEE,
          .secondaryDivider = 0x8BEEEEEE,
          .orange = 0xFFF1922E,
          .grey = 0xFF666666,
          .extra11 = 0x0FE92424,
          .extra12 = 0xFFF4F6F7,
          .extra13 = 0xFFF8BDBD,
          .extra14 = 0xCCE92424,
          .extra15 = 0xFFBC935C,
          .extra16 = 0xFFFEEEEE,
          .extra17 = 0xFFDDDDDD,
          .extra18 = 0xFFFFECD8,
          .extra19 = 0xFFE5F2FF,
      }) {}

const std::shared_ptr<CustomColor>& darkColor() {
  static const std::shared_ptr<CustomColor> palette = std::make_shared<DarkColor>();
  return palette;
}

const std::shared_ptr<CustomColor>& lightColor() {
  static const std::shared_ptr<CustomColor> palette = std::make_shared<LightColor>();
  return palette;
}

}  // namespace qorvi::theme
