#include "app/module/proxy/proxy_setting_container.h"

#include "app/module/proxy/proxy_setting_page.h"
#include "app/module/proxy/proxy_setting_view_model.h"
#include "app/module/proxy/proxy_tool.h"
#include "app_core/view_model/view_model_builder.h"

namespace qorvi::proxy {

QWidget* ProxySettingContainer::build(QWidget* parent) {
  return new view_model::ViewModelBuilder<ProxySettingViewModel>(
      {.create = [] { return std::make_shared<ProxySettingViewModel>(ProxyTool::shared()); },
       .builder = [](QWidget& context, ProxySettingViewModel& model) -> QWidget* {
         return new ProxySettingPage(model, QMargins(0, 0, kRightMargin, 0), &context);
       },
       .reactive = false},
      parent);
}

}  // namespace qorvi::proxy
