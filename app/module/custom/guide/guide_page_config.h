// What marks a control as the anchor of one guide step: the step, its
// marker, animation and texts, and the side its card opens to (set by the
// anchor just before it shows). A plain GuidePageConfig anchors the link step.
#pragma once

#include "app/module/custom/guide/guide_type.h"

#include <QString>
#include <array>
#include <memory>

namespace qorvi::l10n {
class L10n;
}

namespace qorvi::module::custom {

class GuidePageConfig {
public:
  virtual ~GuidePageConfig() = default;

  [[nodiscard]] virtual GuideType type() const { return GuideType::linked; }
  // The resource path of the step's animation.
  [[nodiscard]] QString animation() const;
  // The icon inside the marker's circle; empty for the link step, whose
  // marker is the group-1 square.
  [[nodiscard]] QString markerIcon() const;
  // Heading, then the two lines.
  [[nodiscard]] std::array<QString, 3> texts(const l10n::L10n& t) const;

  // The step's anchor config for a type.
  [[nodiscard]] static std::unique_ptr<GuidePageConfig> forType(GuideType type);

  // The card opens to the right of the anchor.
  bool showOnRight = false;
};

class GuideToolboxConfig final : public GuidePageConfig {
public:
  [[nodiscard]] GuideType type() const override { return GuideType::toolbox; }
};

class GuideLinkedConfig final : public GuidePageConfig {
public:
  [[nodiscard]] GuideType type() const override { return GuideType::linked; }
};

class GuideTabItemConfig final : public GuidePageConfig {
public:
  [[nodiscard]] GuideType type() const override { return GuideType::tabMenu; }
};

class GuideLockedConfig final : public GuidePageConfig {
public:
  [[nodiscard]] GuideType type() const override { return GuideType::locked; }
};

}  // namespace qorvi::module::custom
