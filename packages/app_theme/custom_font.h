// The text-style set of a theme. Each style has no family of its own (the
// theme gives it) and the colour passed in, none when none is given.
#pragma once

#include "app_theme/text_style.h"

#include <memory>
#include <optional>

namespace qorvi::theme {

class CustomFont {
public:
  virtual ~CustomFont() = default;

  [[nodiscard]] TextStyle title(std::optional<QColor> color = std::nullopt) const;
  [[nodiscard]] TextStyle primaryContent(bool bold = false, std::optional<QColor> color = std::nullopt) const;
  [[nodiscard]] TextStyle secondaryContent(std::optional<QColor> color = std::nullopt) const;
  [[nodiscard]] TextStyle tertiaryContent(std::optional<QColor> color = std::nullopt) const;
  [[nodiscard]] TextStyle remarks(std::optional<QColor> color = std::nullopt, bool bold = false) const;
  [[nodiscard]] TextStyle emphasize(std::optional<QColor> color = std::nullopt) const;
};

class LightFont final : public CustomFont {};
class DarkFont final : public CustomFont {};

// Shared by every theme build, made on first use.
[[nodiscard]] const std::shared_ptr<const CustomFont>& lightFont();
[[nodiscard]] const std::shared_ptr<const CustomFont>& darkFont();

}  // namespace qorvi::theme
