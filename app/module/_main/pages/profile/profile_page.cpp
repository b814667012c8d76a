#include "app/module/_main/pages/profile/profile_page.h"

#include "app/config/statistic/click_events.h"
#include "app/core/controller/app_controller.h"
#include "app/module/_main/pages/profile/account_list.h"
#include "app/module/_main/pages/profile/others.h"
#include "app/module/_main/pages/profile/profile_paint.h"
#include "app/module/_main/pages/profile/quick_entries.h"
#include "app/module/_main/pages/profile/user_info.h"
#include "app/module/utils/trade/widgets/message_icon.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "app/widgets/controls/badge_icon.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/profile_tab_style.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qorvi::module::main2 {
namespace {

void pushRoute(const QString& path) {
  if (controller::AppController* app = controller::AppController::instance()) async::spawn(app->push(path));
}

// A box in the page's background colour.
class PageBackground final : public QWidget {
public:
  explicit PageBackground(QWidget* parent = nullptr) : QWidget(parent) { theme::AppTheme::repaintOnChange(this); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), theme::ProfileTabStyle::colors(theme::AppTheme::of(this).color()).page);
  }
};

}  // namespace

ProfilePage::ProfilePage(QWidget* parent, providers::AccountManager* accounts, providers::UserManager* users)
    : view_model::BaseState(parent), _accounts(profileOffered(accounts, parent)), _users(profileOffered(users, parent)) {
  setObjectName(QStringLiteral("profilePage"));
  _model.initSetState(*this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new PageBackground(this);
  bar->setObjectName(QStringLiteral("profileAppBar"));
  bar->setFixedHeight(int(kProfileStyle.appBarHeight));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addStretch(1);
  const auto icon = [&](char32_t glyph, const config::statistic::ClickEventMessage& click, const QString& route) {
    auto* b = new ui::BadgeIcon({.icon = glyph,
                                 .count = 0,
                                 .onTap =
                                     [&click, route] {
                                       (void)click.report();
                                       pushRoute(route);
                                     },
                                 .size = kProfileStyle.actionIconPx,
                                 .margin = QMargins(0, 0, kProfileStyle.actionGap, 0)},
                                bar);
    row->addWidget(b);
    return b;
  };
  _theme = icon(kThemeGlyph, config::statistic::ClickEvents::changeTheme(), kThemeRoute);
  _theme->setObjectName(QStringLiteral("profile_theme"));
  _settings = icon(kSettingsGlyph, config::statistic::ClickEvents::profileSetting(), kSettingsRoute);
  _settings->setObjectName(QStringLiteral("profile_setting"));
  _message = new trade::MessageIcon(bar);
  _message->setObjectName(QStringLiteral("profile_message_center"));
  row->addWidget(_message);
  column->addWidget(bar);

  auto* body = new PageBackground;
  body->setObjectName(QStringLiteral("profileBody"));
  auto* blocks = new QVBoxLayout(body);
  const int inset = int(kProfileStyle.pageInset);
  blocks->setContentsMargins(inset, 0, inset, inset);
  blocks->setSpacing(int(kProfileStyle.blockGap));
  _userInfo = new UserInfo(body, &_users);
  _quickEntries = new QuickEntries(body);
  _accountList = new AccountList(body, &_accounts, &_users);
  _others = new Others(body);
  blocks->addWidget(_userInfo);
  blocks->addWidget(_quickEntries);
  blocks->addWidget(_accountList);
  blocks->addWidget(_others);
  blocks->addStretch(1);

  _scroll = new QScrollArea;
  _scroll->setObjectName(QStringLiteral("profileScroll"));
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setWidget(body);
  _refresher = new ui::SmartRefresher(_scroll, new ui::QORVHeader, [this] { async::spawn(refresh()); });
  column->addWidget(_refresher, 1);

  // Only the pull depends on the page's own reading of the state.
  _users.listen(this, [this] { setState([] {}); });
  rebuild();
}

ProfilePage::~ProfilePage() = default;

void ProfilePage::rebuild() { _refresher->setPullEnabled(_users.userSession().has_value()); }

QCoro::Task<void> ProfilePage::refresh() {
  ++_refreshes;
  QPointer<ProfilePage> self(this);
  providers::UserManager& users = _users;
  providers::AccountManager& accounts = _accounts;
  if (!users.userSession()) {
    _refresher->refreshToIdle();
    co_return;
  }
  try {
    QCoro::Task<bool> info = users.updateUserInfo();
    (void)co_await std::move(info);
    QCoro::Task<void> fetched = accounts.fetchAccounts();
    co_await std::move(fetched);
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("profile refresh: ") + QString::fromUtf8(e.what()));
  }
  if (self) self->_refresher->refreshCompleted();
}

}  // namespace qorvi::module::main2
