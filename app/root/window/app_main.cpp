#include "app/root/window/app_main.h"

#include "webview/cef_web_view_controller.h"

#include "app/root/window/app_root.h"
#include "app/root/router/page_permission_observer.h"
#include "app/root/router/route_observer4_landscape.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/core/window/screen_adapter.h"
#include "app/root/window/login_state_builder.h"
#include "app/providers/user_manager.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/root/notices/remote_message.h"
#include "app/root/window/window_hot_keys.h"
#include "app_theme/app_theme.h"
#include "navigator/navigator.h"
#include "state/provider_scope.h"

#include <QVBoxLayout>

namespace qorvi {

namespace {

AppMain::PageFactory& signedOutPage() {
  static AppMain::PageFactory factory;
  return factory;
}

}  // namespace

void AppMain::setSignedOutPage(PageFactory factory) { signedOutPage() = std::move(factory); }

AppMain::AppMain(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AppMain"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Outermost: the window's screen adapter (its width-bound sizes).
  state::ProviderScope::of(this).provide<core::ScreenAdapter>(new core::ScreenAdapter(this));

  // Built under this widget first, so that pages built at once already read
  // the root's providers; then held inside the push topics.
  _loginState = new LoginStateBuilder(
      [this](bool showLoginPage, QWidget* parent) -> QWidget* {
        // The root context, stored on every build: bridge handlers of window
        // browsers run under it.
        webview::webViewRootContext() = this;
        return showLoginPage ? buildLoginPage(parent) : buildSignedInRoot(parent);
      },
      [] { return providers::UserManager::shared().showLoginPage() && signedOutPage(); }, this);
  // The push topics are held around the whole shell, signed in or not.
  layout->addWidget(new ui::RemoteMessage(_loginState, this));
}

QWidget* AppMain::currentRoot() const { return _loginState->child(); }

bool AppMain::showsSignedOutPage() const { return _loginState->showsLoginPage(); }

QWidget* AppMain::buildLoginPage(QWidget* parent) {
  // The login page is always light, whatever theme the user chose; the page
  // is built under the light theme's offer so it reads it from the start.
  auto* light = new QWidget(parent);
  light->setObjectName(QStringLiteral("loginPageTheme"));
  if (theme::AppTheme* lightTheme = loginPageTheme()) {
    state::ProviderScope::of(light).provide<theme::AppTheme>(lightTheme);
  }
  auto* column = new QVBoxLayout(light);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The page is the only route of a navigator of its own: its dialogs (the
  // captcha) are shown over it, as there is no signed-in navigator.
  auto* navigator = new navigator::Navigator(nullptr, light);
  (void)navigator->push(navigator::Route::page(
      navigator::RouteSettings{QStringLiteral("/"), {}},
      [](QWidget* parent, const navigator::RouteSettings&) -> QWidget* { return signedOutPage()(parent); },
      navigator::TransitionType::none));
  column->addWidget(wrapInOverlayHost(navigator, light));
  return light;
}

QWidget* AppMain::buildSignedInRoot(QWidget* parent) {
  auto* navigator = new navigator::Navigator(&controller::globalNavigatorKey(), parent);
  QWidget* root = wrapInHotKeyScope(wrapInOverlayHost(navigator, parent), parent, true);
  controller::AppController* app = controller::AppController::instance();
  if (app == nullptr) {
    return root;  // the start-up made no controller: nothing can be routed
  }
  navigator->setRouteFactory(app->generator());
  for (const auto& observer : app->appRouter().routeObservers()) {
    navigator->addObserver(observer);
  }
  navigator->addObserver(std::make_shared<config::RouteObserver4Landscape>());
  navigator->addObserver(std::make_shared<config::PagePermissionObserver>());

  // The home page answers to "/", whatever route builds it.
  navigator::RouteHandler home = app->mainRoute() ? app->mainRoute()->handler() : navigator::RouteHandler();
  (void)navigator->push(navigator::Route::page(
      navigator::RouteSettings{QStringLiteral("/"), {}},
      [home](QWidget* parent, const navigator::RouteSettings& settings) -> QWidget* {
        return home ? home(parent, settings.arguments) : new QWidget(parent);
      },
      navigator::TransitionType::none));
  return root;
}

}  // namespace qorvi
