// The steps of the workspace's first-use guide, in the order it shows them:
// the toolbox icon, a card's link-group button, the selected tab's lock icon
// (its pop-out menu) and the layout lock.
#pragma once

#include <QString>
#include <array>

namespace qorvi::module::custom {

enum class GuideType { toolbox, linked, tabMenu, locked };

inline constexpr std::array<GuideType, 4> kGuideTypes{GuideType::toolbox, GuideType::linked, GuideType::tabMenu,
                                                      GuideType::locked};

// "GuideType." and the step's name ("GuideType.tabMenu").
[[nodiscard]] QString guideTypeText(GuideType type);

}  // namespace qorvi::module::custom
