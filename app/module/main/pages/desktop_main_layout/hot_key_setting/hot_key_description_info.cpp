#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_description_info.h"

#include "app/core/window/change_notifier_w_method.h"
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_description.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/hot_key_description_window.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::main {

HotKeyDescriptionInfo::HotKeyDescriptionInfo()
    : _groups{{window::ChangeNotifierWMethod::kGroup, std::make_shared<window::ChangeNotifierWMethod>()}} {}

QString HotKeyDescriptionInfo::type() const { return HotKeyDescriptionWindow::kType; }

QString HotKeyDescriptionInfo::title(const QWidget* context) const {
  return l10n::L10n::of(context).hotKeyDescription();
}

window::MethodGroupTable HotKeyDescriptionInfo::methodGroups() { return _groups; }

QWidget* HotKeyDescriptionInfo::windowEntry(QWidget* parent) { return new HotKeyDescription(parent); }

std::shared_ptr<window::WindowInfo> hotKeyDescriptionInfoCreator(const Json&) {
  return std::make_shared<HotKeyDescriptionInfo>();
}

}  // namespace qorvi::module::main
