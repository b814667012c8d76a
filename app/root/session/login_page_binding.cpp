#include "app/root/session/login_page_binding.h"

#include "app/root/window/app_main.h"
#include "app/module/main/pages/user_login/login_art.h"
#include "app/module/main/pages/user_login/login_content.h"
#include "app/module/main/pages/user_login/login_page.h"
#include "app/module/proxy/proxy_tool.h"
#include "async/spawn.h"

namespace qorvi {

void bindLoginPage() {
  // Drawn while the start goes on, so the login window's first frame copies them.
  module::main::prerenderLoginArt();
  AppMain::setSignedOutPage([](QWidget* parent) -> QWidget* { return new module::main::LoginPage(parent); });
  module::main::setLoginProxyEntry({
      .isOn = [] { return proxy::ProxyTool::shared().isOn(); },
      .open = [] { async::spawn(proxy::ProxyTool::showProxyToolWindow()); },
      .changes = &proxy::ProxyTool::shared(),
  });
}

}  // namespace qorvi
