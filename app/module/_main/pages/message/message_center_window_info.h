// The message centre's window description (kind "message_center"): title
// `window_message_title`, the message container, the message-centre state and
// the account manager offered to its screens, and the shared-state group.
#pragma once

#include "app/core/window/window_info.h"

namespace qorvi::module::main2 {

class MessageCenterWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  MessageCenterWindowInfo();

  [[nodiscard]] QString type() const override;
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  [[nodiscard]] std::shared_ptr<window::WEventHandler> eventHandler() override;
  void provide(state::ProviderScope& scope) override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;

  // Registers the kind with this engine's window manager.
  static void registerWindow();

private:
  window::MethodGroupTable _groups;
  std::shared_ptr<window::WEventHandler> _eventHandler;
};

}  // namespace qorvi::module::main2
