// The proxy settings window: kind "proxy_setting", fixed at 400 x 424,
// centred, never full screen. Its page works on a view model of its own and
// on this engine's ProxyTool, which the window's "ChangeNotifierShared"
// group keeps in step with the other windows.
#pragma once

#include "app/core/window/window_info.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <memory>

namespace qorvi::window {
struct WindowOptions;
}

namespace qorvi::proxy {

class ProxySettingViewModel;

class ProxySettingWindow final {
public:
  inline static const QString kType = QStringLiteral("proxy_setting");
  static constexpr QSize kSize{400, 424};

  ProxySettingWindow() = delete;

  // Raises the open window of the kind, or opens one.
  static QCoro::Task<void> show();
  [[nodiscard]] static window::WindowOptions windowOptions();
  // Registers the kind with this engine's window manager (every engine, at start-up).
  static void registerWindow();
};

class ProxySettingWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  ProxySettingWindowInfo();
  ~ProxySettingWindowInfo() override;

  [[nodiscard]] QString type() const override { return ProxySettingWindow::kType; }
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  void provide(state::ProviderScope& scope) override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;

  [[nodiscard]] ProxySettingViewModel& viewModel();

private:
  std::shared_ptr<ProxySettingViewModel> _viewModel;
};

// The window arguments are not read.
[[nodiscard]] std::shared_ptr<window::WindowInfo> proxySettingWindowInfoCreator(const Json& arguments);

}  // namespace qorvi::proxy
