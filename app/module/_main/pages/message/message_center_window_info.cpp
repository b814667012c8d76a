#include "app/module/_main/pages/message/message_center_window_info.h"

#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/common_event_handler.h"
#include "app/core/window/window_manager.h"
#include "app/module/_main/pages/message/message_container.h"
#include "app/module/utils/base/message_center_window.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "state/provider_scope.h"

namespace qorvi::module::main2 {

MessageCenterWindowInfo::MessageCenterWindowInfo()
    : _groups{{window::ChangeNotifierWMethod::kGroup, std::make_shared<window::ChangeNotifierWMethod>()}},
      _eventHandler(std::make_shared<window::CommonEventHandler>()) {}

QString MessageCenterWindowInfo::type() const { return MessageCenterWindow::kType; }

QString MessageCenterWindowInfo::title(const QWidget* context) const {
  return l10n::L10n::of(context).window_message_title();
}

window::MethodGroupTable MessageCenterWindowInfo::methodGroups() { return _groups; }

std::shared_ptr<window::WEventHandler> MessageCenterWindowInfo::eventHandler() { return _eventHandler; }

void MessageCenterWindowInfo::provide(state::ProviderScope& scope) {
  scope.provide<providers::MessageCenterViewModel>(&providers::MessageCenterViewModel::shared());
  scope.provide<providers::AccountManager>(&providers::AccountManager::shared());
}

QWidget* MessageCenterWindowInfo::windowEntry(QWidget* parent) { return new MessageContainer(parent); }

void MessageCenterWindowInfo::registerWindow() {
  window::WindowManager::instance().registerWindow(
      MessageCenterWindow::kType, [](const Json&) { return std::make_shared<MessageCenterWindowInfo>(); });
}

}  // namespace qorvi::module::main2
