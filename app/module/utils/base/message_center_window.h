// Opening the message centre (kind "message_center"): 800 x 600, fixed,
// centred, never full screen. Names only the kind and its frame, so the side
// bar can open it without including the message pages.
#pragma once

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

namespace qorvi::window {
struct WindowOptions;
}

namespace qorvi::module {

class MessageCenterWindow final {
public:
  inline static const QString kType = QStringLiteral("message_center");
  static constexpr QSize kSize{800, 600};

  MessageCenterWindow() = delete;

  // An open window is only brought to the front.
  static QCoro::Task<void> show();
  [[nodiscard]] static window::WindowOptions windowOptions();
};

}  // namespace qorvi::module
