#include "app/module/proxy/proxy_setting_window.h"

#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/fixed_window_options.h"
#include "app/core/window/window_manager.h"
#include "app/module/proxy/proxy_setting_page.h"
#include "app/module/proxy/proxy_setting_view_model.h"
#include "app/module/proxy/proxy_tool.h"
#include "app/providers/l10n/l10n.h"
#include "app_core/view_model/view_model_builder.h"
#include "state/provider_scope.h"

namespace qorvi::proxy {

window::WindowOptions ProxySettingWindow::windowOptions() {
  return window::fixedWindowOptions(kSize);
}

QCoro::Task<void> ProxySettingWindow::show() {
  window::WindowManager& manager = window::WindowManager::instance();
  QCoro::Task<bool> asking = manager.isWindowOpen(kType);
  if (co_await std::move(asking)) {
    QCoro::Task<void> raising = window::WindowManager::bringToFront(kType);
    co_await std::move(raising);
    co_return;
  }
  QCoro::Task<qint64> opening = manager.openWindow(kType, Json::object(), windowOptions());
  co_await std::move(opening);
}

void ProxySettingWindow::registerWindow() {
  window::WindowManager::instance().registerWindow(kType, &proxySettingWindowInfoCreator);
}

std::shared_ptr<window::WindowInfo> proxySettingWindowInfoCreator(const Json&) {
  return std::make_shared<ProxySettingWindowInfo>();
}

ProxySettingWindowInfo::ProxySettingWindowInfo() = default;

ProxySettingWindowInfo::~ProxySettingWindowInfo() {
  if (_viewModel) _viewModel->dispose();
}

QString ProxySettingWindowInfo::title(const QWidget* context) const {
  return l10n::L10n::of(context).settings_proxy_setting();
}

window::MethodGroupTable ProxySettingWindowInfo::methodGroups() {
  return {{window::ChangeNotifierWMethod::kGroup, std::make_shared<window::ChangeNotifierWMethod>()}};
}

ProxySettingViewModel& ProxySettingWindowInfo::viewModel() {
  if (!_viewModel) _viewModel = std::make_shared<ProxySettingViewModel>(ProxyTool::shared());
  return *_viewModel;
}

void ProxySettingWindowInfo::provide(state::ProviderScope& scope) {
  scope.provide<ProxySettingViewModel>(&viewModel());
  scope.provide<ProxyTool>(&ProxyTool::shared());
}

QWidget* ProxySettingWindowInfo::windowEntry(QWidget* parent) {
  return new view_model::ViewModelBuilder<ProxySettingViewModel>(
      {.model = &viewModel(),
       .builder = [](QWidget& context, ProxySettingViewModel& model) -> QWidget* {
         return new ProxySettingPage(model, QMargins(), &context);
       },
       .reactive = false},
      parent);
}

}  // namespace qorvi::proxy
