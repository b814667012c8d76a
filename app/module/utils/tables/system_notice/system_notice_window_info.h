// The notice window's description (kind "system_notice"): its title and
// text from the start arguments {"title", "content"} (empty when missing),
// the notice container as its content, and the group "systemNotice" through
// which the main window hands it the next notice.
#pragma once

#include "app/core/window/window_info.h"

namespace qorvi::module {

class SystemNoticeWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  explicit SystemNoticeWindowInfo(const Json& arguments);

  [[nodiscard]] QString type() const override;
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;

  [[nodiscard]] const QString& content() const { return _content; }
  // The title row follows.
  void updateTitle(const QString& title);

  // Registers the kind with this engine's window manager.
  static void registerWindow();

private:
  QString _title;
  QString _content;
  window::MethodGroupTable _groups;
};

}  // namespace qorvi::module
