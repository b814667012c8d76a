#include "app/module/user_account/pages/test_home/home.h"

#include "app/core/controller/app_controller.h"
#include "app/module/utils/user_account/account_dialogs.h"
#include "app/module/utils/user_account/show.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/user_manager.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/test_home_style.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>
#include <functional>

namespace qorvi::module::user_account {

namespace {

using providers::AccountManager;
using providers::AccountPtr;
using providers::UserManager;

const theme::TestHomeStyle& look() { return theme::testHomeStyle(); }

QCoro::Task<void> pushRoute(QString path, QVariantMap arguments = {}) {
  try {
    controller::AppController* app = controller::AppController::instance();
    if (app == nullptr) co_return;
    QCoro::Task<QVariant> pushed = app->push(std::move(path), std::move(arguments));
    (void)co_await std::move(pushed);
  } catch (const std::exception& e) {
    app_core::QORVLog::debug(QStringLiteral("test home: ") + QString::fromUtf8(e.what()));
  }
}

QCoro::Task<void> logoutUser() {
  ui::QORVLoading::show({.status = QStringLiteral("退出登录中...")});
  QCoro::Task<bool> out = UserManager::shared().logout();
  (void)co_await std::move(out);
  ui::QORVLoading::dismiss();
}

QCoro::Task<void> openUserInfo() {
  if (!UserManager::shared().isLogin()) {
    QCoro::Task<bool> asking = UserManager::userLogin();
    if (!co_await std::move(asking)) co_return;
  }
  QCoro::Task<void> pushing = pushRoute(QStringLiteral("/userAccount/user_info"));
  co_await std::move(pushing);
}

// One pressable row: its text (rich, for the coloured online state), a tap
// and the actions at its end.
class HomeRow final : public QWidget {
public:
  HomeRow(const QString& html, std::function<void()> tap, QWidget* parent) : QWidget(parent), _tap(std::move(tap)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    auto* label = new QLabel(html, this);
    label->setTextFormat(Qt::RichText);
    QFont f = label->font();
    f.setPixelSize(16);
    label->setFont(f);
    row->addWidget(label, 1);
    if (_tap) setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("HomeRow{background:%1;}").arg(look().rowBg.name()));
  }
  void addAction(const QString& text, const QColor& colour, std::function<void()> run) {
    auto* button = new QPushButton(text, this);
    button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;padding:6px 12px;}")
                              .arg(colour.name(), look().actionFg.name()));
    QObject::connect(button, &QPushButton::clicked, this, run);
    layout()->addWidget(button);
  }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && _tap) _tap();
  }

private:
  std::function<void()> _tap;
};

QWidget* divider(QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background:%1;").arg(look().dividerFg.name()));
  return line;
}

}  // namespace

struct Home::Entry {
  QString text;
  std::function<void()> tap;
  std::vector<std::pair<QString, std::function<void()>>> actions;
};

Home::Home(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("testHome"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("#testHome{background:%1;}").arg(look().pageBg.name()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* title = new QLabel(QStringLiteral("Home"), this);
  QFont f = title->font();
  f.setPointSize(18);
  f.setBold(true);
  title->setFont(f);
  title->setAlignment(Qt::AlignCenter);
  title->setStyleSheet(QStringLiteral("color:%1;").arg(look().titleFg.name()));
  title->setFixedHeight(56);
  column->addWidget(title);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* content = new QWidget(scroll);
  _list = new QVBoxLayout(content);
  _list->setContentsMargins(0, 0, 0, 0);
  _list->setSpacing(0);
  scroll->setWidget(content);
  column->addWidget(scroll, 1);
  UserManager::shared().listen(this, [this] { rebuild(); });
  AccountManager::shared().listen(this, [this] { rebuild(); });
  rebuild();
}

void Home::rebuild() {
  while (QLayoutItem* item = _list->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  _entries.clear();
  const l10n::L10n texts = l10n::L10n::of(this);
  QPointer<Home> self(this);
  const auto add = [&](Entry entry) {
    auto e = std::make_shared<Entry>(std::move(entry));
    _entries.push_back(e);
    auto* row = new HomeRow(e->text, e->tap, this);
    for (const auto& [label, run] : e->actions) {
      row->addAction(label, label == QStringLiteral("清除Session") ? look().sessionActionBg : look().actionBg, run);
    }
    _list->addWidget(row);
  };
  const auto header = [&](const QString& text) {
    _list->addWidget(divider(this));
    auto* label = new QLabel(text, this);
    QFont f = label->font();
    f.setPointSize(16);
    label->setFont(f);
    label->setFixedHeight(30);
    label->setContentsMargins(16, 0, 0, 0);
    label->setStyleSheet(QStringLiteral("background:%1;").arg(look().sectionBg.name()));
    _list->addWidget(label);
    _list->addWidget(divider(this));
  };

  UserManager& users = UserManager::shared();
  const auto login = [] { async::spawn([]() -> QCoro::Task<void> { (void)co_await UserManager::userLogin(); }()); };
  if (!users.isLogin()) {
    add({.text = QStringLiteral("去登录"), .tap = login});
  } else {
    const QString name = users.user() && users.user()->username && !users.user()->username->isEmpty()
                             ? *users.user()->username
                             : QStringLiteral("unknow");
    add({.text = QStringLiteral("当前用户：") + name.toHtmlEscaped(),
         .tap = login,
         .actions = {{texts.mineInfo_logout(), [] { async::spawn(logoutUser()); }}}});
  }
  header(QStringLiteral("交易账户"));
  AccountManager& accounts = AccountManager::shared();
  for (const AccountPtr& account : accounts.accountList()) {
    const bool online = account->isLogin();
    const QString state = online ? QStringLiteral("<span style=\"color:%1\"> (在线)</span>").arg(look().onlineFg.name())
                                 : QStringLiteral("<span style=\"color:%1\"> (离线)</span>").arg(look().offlineFg.name());
    Entry entry{.text = (account->accountAlias + u' ' + account->accountNo).toHtmlEscaped() + state};
    if (!online) {
      entry.tap = [account] { async::spawn([](AccountPtr a) -> QCoro::Task<void> {
                                (void)co_await AccountManager::tradeLogin(a);
                              }(account)); };
    } else {
      entry.actions = {{texts.tradeTab_entryName14(), [self, account] {
                          if (self) async::spawn(showUnbind(self, account));
                        }},
                       {QStringLiteral("清除Session"), [account] {
                          // A session the broker will refuse: the next trading request meets it.
                          const AccountPtr& current = AccountManager::shared().account();
                          const QString spoiled =
                              (current && current->tradeSession ? *current->tradeSession : QString()) + QStringLiteral("xx");
                          AccountManager::shared().updateSession(account->accountNo, spoiled);
                        }}};
    }
    add(std::move(entry));
  }
  _list->addWidget(divider(this));
  add({.text = QStringLiteral("添加证券账户"), .tap = [] {
         async::spawn([]() -> QCoro::Task<void> { (void)co_await AccountManager::tradeLogin(); }());
       }});
  add({.text = texts.mineInfo_mainTitle(), .tap = [] { async::spawn(openUserInfo()); }});
  add({.text = texts.account_rowItemText2(), .tap = [self] {
         if (self) async::spawn(showUnbindSheet(self));
       }});
  add({.text = texts.accountFind_reset_password(), .tap = [] {
         const QList<AccountPtr>& list = AccountManager::shared().accountList();
         if (list.isEmpty()) {
           app_core::QORVLog::debug(QStringLiteral("no account"));
           return;
         }
         const std::optional<QString>& session = list.first()->tradeSession;
         async::spawn(pushRoute(QStringLiteral("/userAccount/retrieve-account-password-only_reset"),
                                {{QStringLiteral("tradeSession"), session.value_or(QString())}}));
       }});
  add({.text = QStringLiteral("修改用户别名"), .tap = [] {
         async::spawn(pushRoute(QStringLiteral("/userAccount/update-account-info"),
                                {{QStringLiteral("account"), kSampleAccount}}));
       }});
  _list->addStretch(1);
}

QStringList Home::rowTexts() const {
  QStringList out;
  for (const auto& e : _entries) {
    QString plain = e->text;
    plain.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    out << plain;
  }
  return out;
}

QStringList Home::actionsOf(int row) const {
  QStringList out;
  if (row < 0 || row >= int(_entries.size())) return out;
  for (const auto& a : _entries[std::size_t(row)]->actions) out << a.first;
  return out;
}

void Home::tapRow(int row) {
  if (row < 0 || row >= int(_entries.size())) return;
  if (const auto& tap = _entries[std::size_t(row)]->tap) tap();
}

void Home::runAction(int row, const QString& action) {
  if (row < 0 || row >= int(_entries.size())) return;
  for (const auto& [label, run] : _entries[std::size_t(row)]->actions) {
    if (label == action) run();
  }
}

}  // namespace qorvi::module::user_account
