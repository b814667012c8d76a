// Opening the hot-key description window (kind "HotKeyDescription"): at
// least 750 x 617, centred; its maximum size and resizing stay as the
// plug-in makes them.
#pragma once

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

namespace qorvi::window {
struct WindowOptions;
}

namespace qorvi::module::main {

class HotKeyDescriptionWindow final {
public:
  inline static const QString kType = QStringLiteral("HotKeyDescription");
  static constexpr QSize kSize{750, 617};

  HotKeyDescriptionWindow() = delete;

  // Opens the window, or brings the open one to the front.
  static QCoro::Task<void> show();
  [[nodiscard]] static window::WindowOptions windowOptions();
};

}  // namespace qorvi::module::main
