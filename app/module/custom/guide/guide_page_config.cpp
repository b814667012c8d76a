#include "app/module/custom/guide/guide_page_config.h"

#include "app/providers/l10n/l10n.h"

namespace qorvi::module::custom {

QString GuidePageConfig::animation() const {
  switch (type()) {
    case GuideType::toolbox:
      return QStringLiteral(":/assets/gif/custom_guide_toolbox.gif");
    case GuideType::linked:
      return QStringLiteral(":/assets/gif/custom_guide_linked.gif");
    case GuideType::tabMenu:
      return QStringLiteral(":/assets/gif/custom_guide_tabitem.gif");
    case GuideType::locked:
      return QStringLiteral(":/assets/gif/custom_guide_locked.gif");
  }
  return {};
}

QString GuidePageConfig::markerIcon() const {
  switch (type()) {
    case GuideType::toolbox:
      return QStringLiteral("assets/images/custom_item_toolbox.svg");
    case GuideType::linked:
      return {};
    case GuideType::tabMenu:
      return QStringLiteral("assets/images/custom_tuodong_unlock.svg");
    case GuideType::locked:
      return QStringLiteral("assets/images/custom_item_lock.svg");
  }
  return {};
}

std::array<QString, 3> GuidePageConfig::texts(const l10n::L10n& t) const {
  switch (type()) {
    case GuideType::toolbox:
      return {t.custom_guide_toolbox_tip1(), t.custom_guide_toolbox_tip2(), t.custom_guide_toolbox_tip3()};
    case GuideType::linked:
      return {t.custom_guide_linke_tip1(), t.custom_guide_linke_tip2(), t.custom_guide_linke_tip3()};
    case GuideType::tabMenu:
      return {t.custom_guide_tabitem_tip1(), t.custom_guide_tabitem_tip2(), t.custom_guide_tabitem_tip3()};
    case GuideType::locked:
      return {t.custom_guide_locked_tip1(), t.custom_guide_locked_tip2(), t.custom_guide_locked_tip3()};
  }
  return {};
}

std::unique_ptr<GuidePageConfig> GuidePageConfig::forType(GuideType type) {
  switch (type) {
    case GuideType::toolbox:
      return std::make_unique<GuideToolboxConfig>();
    case GuideType::linked:
      return std::make_unique<GuideLinkedConfig>();
    case GuideType::tabMenu:
      return std::make_unique<GuideTabItemConfig>();
    case GuideType::locked:
      return std::make_unique<GuideLockedConfig>();
  }
  return std::make_unique<GuideLinkedConfig>();
}

}  // namespace qorvi::module::custom
