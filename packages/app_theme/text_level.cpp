#include "app_theme/text_level.h"

#include "app_theme/custom_color.h"

namespace qorvi::theme {

const QColor& textColor(TextLevel level, const CustomColor& p) {
  switch (level) {
    case TextLevel::primary: return p.primaryText;
    case TextLevel::secondary: return p.secondaryText;
    case TextLevel::teritary: return p.tertiaryText;
    case TextLevel::remarks: return p.remarksText;
    case TextLevel::button: return p.buttonText;
    case TextLevel::highlight: return p.highlightText;
    case TextLevel::accent: return p.accentText;
    case TextLevel::warning: return p.warningText;
  }
  return p.primaryText;
}

const QColor& backgroundColor(BackgroundType type, const CustomColor& p) {
  switch (type) {
    case BackgroundType::system: return p.background;
    case BackgroundType::content: return p.contentBackground;
    case BackgroundType::tint: return p.tintBackground;
    case BackgroundType::hover: return p.hoverBackground;
    case BackgroundType::placeholder: return p.placeholderBackground;
    case BackgroundType::panel: return p.panelBackground;
    case BackgroundType::mask: return p.maskBackground;
  }
  return p.background;
}

}  // namespace qorvi::theme
