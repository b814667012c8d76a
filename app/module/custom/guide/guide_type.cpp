#include "app/module/custom/guide/guide_type.h"

namespace qorvi::module::custom {

QString guideTypeText(GuideType type) {
  switch (type) {
    case GuideType::toolbox:
      return QStringLiteral("GuideType.toolbox");
    case GuideType::linked:
      return QStringLiteral("GuideType.linked");
    case GuideType::tabMenu:
      return QStringLiteral("GuideType.tabMenu");
    case GuideType::locked:
      return QStringLiteral("GuideType.locked");
  }
  return {};
}

}  // namespace qorvi::module::custom
