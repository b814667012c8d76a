// The hot-key description window's description (kind "HotKeyDescription"):
// title `hotKeyDescription`, the description tables, the shared-state group.
#pragma once

#include "app/core/window/window_info.h"

namespace qorvi::module::main {

class HotKeyDescriptionInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  HotKeyDescriptionInfo();

  [[nodiscard]] QString type() const override;
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;

private:
  window::MethodGroupTable _groups;
};

[[nodiscard]] std::shared_ptr<window::WindowInfo> hotKeyDescriptionInfoCreator(const Json& arguments);

}  // namespace qorvi::module::main
