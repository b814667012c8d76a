#include "app/module/main/pages/app_index.h"

#include "app_theme/desktop_layout_style.h"
#include "webview/cef_web_view_controller.h"

#include "app/config/settings.h"
#include "app/config/statistic/main_event.h"
#include "app/core/controller/app_controller.h"
#include "app/module/utils/settings/hide_entry.h"
#include "async/spawn.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/bottom_bar.h"
#include "app/module/main/pages/desktop_main_layout/desktop_main_layout.h"
#include "app/module/main/pages/desktop_main_layout/indexed_stack_body.h"
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hotkey_side_bar_widget.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/logout_widget.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/message_icon_item.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"
#include "app/providers/account_manager.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar_item.h"
#include "app/module/main/pages/desktop_main_layout/title_bar/title_bar.h"
#include "app/module/main/pages/search/search_container.h"
#include "app/module/main/search/type_to_search_scope.h"
#include "app/module/utils/tables/notice_bar/notice_bar_widget.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app/widgets/theme/themed_image.h"
#include "app_theme/app_theme.h"

#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

QWidget* sideBar(main_layout::MainLayoutNavigator& navigator) {
  using config::statistic::MainEvent;
  // The logo hides the developer tools' entry.
  auto* logo = new HideEntry(HideEntry::parseCode(config::Settings::developerEntryCode()),
                             new ui::Logo(theme::AppTheme::instance().color().primary, 36, false), [] {
                               if (auto* app = controller::AppController::instance()) {
                                 async::spawn(app->push(QStringLiteral("/main2/develop_tools")));
                               }
                             });
  std::vector<QWidget*> bottom;
  bottom.push_back(new SideBarItem(ui::redirodoro::customerService, [] {
    SideBarEntries::openCustomerService();
    (void)MainEvent::clickSideBarTab(QStringLiteral("kefu")).report();
  }));
  bottom.push_back(new MessageIconItem(providers::MessageCenterViewModel::shared()));
  bottom.push_back(new SideBarItem(ui::redirodoro::settings, [] {
    SideBarEntries::openSettings();
    (void)MainEvent::clickSideBarTab(QStringLiteral("setting")).report();
  }));
  bottom.push_back(new HotkeySideBarWidget);
  bottom.push_back(new LogoutWidget(providers::AccountManager::shared()));
  return new SideBarContainer(navigator, logo, std::move(bottom));
}

}  // namespace

AppIndex::AppIndex(QWidget* parent) : AppIndex(WindowChrome::ofEngine(), parent) {}

AppIndex::AppIndex(WindowChrome chrome, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AppIndex"));
  // Web windows and bridge commands read the theme and the locale here.
  webview::webViewRootContext() = this;
  auto& navigator = main_layout::MainLayoutNavigator::shared();
  auto* titleBar = new TitleBarContainer;
  NoticeBarWidget::install(titleBar->noticeSlot());
  _layout = new DesktopMainLayout(titleBar, sideBar(navigator), new IndexedStackBody(navigator),
                                  new BottomBarContainer, std::move(chrome), this);
  _layout->setSearchBox(new SearchContainer(theme::desktopLayoutStyle().searchBoxWidth));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(_layout);
  new TypeToSearchScope(this);
}

}  // namespace qorvi::module::main
