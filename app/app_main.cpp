#include "app/app_main.h"

#include "webview/cef_web_view_controller.h"

#include "app/app_root.h"
#include "app/config/router/page_permission_observer.h"
#include "app/config/router/route_observer4_landscape.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/loading_overlay_turns.h"
#include "app/providers/user_manager.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/window_hot_keys.h"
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
  // Bridge handlers of window browsers run under the window's root.
  webview::webViewRootContext() = this;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  state::ProviderScope& scope = state::ProviderScope::of(this);
  scope.provide<l10n::AssetNameProvider>(createAssetNameProvider(this));
  scope.provide<providers::MainTabsManager>(new providers::MainTabsManager(this));
  scope.provide<providers::EasyLoadingTrunsProvider>(&providers::EasyLoadingTrunsProvider::instance());
  providers::UserManager::shared().listen(this, [this] { followSignIn(); });
  followSignIn();
}

void AppMain::followSignIn() {
  const bool signedOut = providers::UserManager::shared().showLoginPage() && signedOutPage();
  if (_root != nullptr && signedOut == _signedOut) {
    return;  // same kind of root: user and account updates keep the page state
  }
  if (_root != nullptr) {
    // Deferred: the notification may come from inside the old root.
    layout()->removeWidget(_root);
    _root->hide();
    _root->deleteLater();
  }
  _signedOut = signedOut;
  _root = signedOut ? wrapInOverlayHost(signedOutPage()(nullptr), this) : buildSignedInRoot();
  layout()->addWidget(_root);
  _root->show();
}

QWidget* AppMain::buildSignedInRoot() {
  auto* navigator = new navigator::Navigator(&controller::globalNavigatorKey(), this);
  QWidget* root = wrapInHotKeyScope(wrapInOverlayHost(navigator, this), this, true);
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
