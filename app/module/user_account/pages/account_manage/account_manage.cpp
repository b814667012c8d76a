#include "app/module/user_account/pages/account_manage/account_manage.h"

#include "app/core/controller/app_controller.h"
#include "app/module/utils/user_account/account_dialogs.h"
#include "app/module/utils/user_account/account_list_tile.h"
#include "app/module/utils/user_account/account_manage_row.h"
#include "app/module/utils/user_account/account_question.h"
#include "app/module/utils/user_account/account_row_block.h"
#include "app/module/user_account/pages/account_info/account_info.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/select/select.h"
#include "app/widgets/switch/qorv_switch.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "navigator/navigator.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

using providers::AccountManager;
using providers::AccountPtr;

namespace {

constexpr int kManagePadding = 12;
constexpr int kManageRadius = 8;
constexpr int kManageButtonHeight = 44;
constexpr int kManageSelectWidth = 100;


void pushRoute(const QString& path, QVariantMap arguments = {}) {
  controller::AppController* app = controller::AppController::instance();
  if (!app) return;
  async::spawn([app, path, arguments]() -> QCoro::Task<void> {
    try {
      (void)co_await app->push(path, controller::RouteArguments(arguments));
    } catch (const std::exception& e) {
      app_core::QORVLog::warning(QStringLiteral("account manage: ") + path + QStringLiteral(" did not open: ") +
                                 QString::fromUtf8(e.what()));
    }
  });
}

}  // namespace

AccountManage::AccountManage(AccountPtr given, QWidget* parent)
    : QWidget(parent),
      _given(std::move(given)),
      // The flows may end after the page went.
      _biometric({.rebuild = [page = QPointer<AccountManage>(this)] {
                    if (page) page->sync();
                  },
                  .closePage = [page = QPointer<AccountManage>(this)] {
                    // The top-most route: this page, its dialog gone already.
                    if (navigator::Navigator* nav = page ? navigator::Navigator::of(page) : nullptr) (void)nav->pop();
                  }}) {
  setObjectName(QStringLiteral("accountManagePage"));
  const l10n::L10n texts = l10n::L10n::of(this);
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(kManagePadding, kManagePadding, kManagePadding, kManagePadding);
  column->setSpacing(12);
  _tile = new AccountListTile({.account = account()}, body);
  column->addWidget(_tile);

  auto* block = new AccountRowBlock(body);
  const auto addRow = [&](AccountManageRow::Options o) { _rows.append(block->addRow(std::move(o))); };
  const auto gated = [this](std::function<QCoro::Task<void>()> action) {
    return [this, action] { async::spawn(checkIsLogin(action)); };
  };
  addRow({.title = texts.personal_profile_account(), .onTap = [] { pushRoute(QStringLiteral("/userAccount/personal_profile")); }});
  addRow({.title = texts.account_rowItemText1(), .showDivider = true, .onTap = gated([this]() -> QCoro::Task<void> {
            const AccountPtr a = account();
            QCoro::Task<void> editing = AccountInputWidget::present(this, a->accountNo, a->accountAlias);
            co_await std::move(editing);
          })});
  _switch = new ui::QORVSwitch(false, [this](bool value) { async::spawn(toggleSecondConfirmation(value)); });
  addRow({.title = texts.account_rowItemText6(), .showDivider = true, .trailing = _switch, .hideArrow = true});
  addRow({.title = texts.account_rowItemText2(), .showDivider = true, .onTap = gated([this]() -> QCoro::Task<void> {
            QCoro::Task<void> unbinding = showUnbind(this, account());
            co_await std::move(unbinding);
          })});
  std::vector<ui::SelectItem> items;
  for (const char* minutes : {"180", "60", "30"}) {
    items.push_back({QString::fromLatin1(minutes) + texts.account_timeMin(), QString::fromLatin1(minutes)});
  }
  _select = new ui::Select(
      items, items.front(),
      [this](const ui::SelectItem& item) {
        bool ok = false;
        const int minutes = item.value.toInt(&ok);
        async::spawn([no = account()->accountNo, minutes = ok ? minutes : 180]() -> QCoro::Task<void> {
          (void)co_await AccountManager::shared().updateExpireTime(no, minutes);
        });
      },
      {.width = qreal(kManageSelectWidth)});
  addRow({.title = texts.tradeTab_entryName16(), .showDivider = true, .trailing = _select, .hideArrow = true});
  // Only where biometrics can be checked; this platform's own check answers 3.
  if (BiometricLoginSwitch::available()) {
    _biometricSwitch = new ui::QORVSwitch(false, [this](bool value) { async::spawn(toggleBiometricLogin(value)); });
    addRow({.title = texts.accountFind_biometric_verify(), .showDivider = true, .trailing = _biometricSwitch,
            .hideArrow = true});
  }
  addRow({.title = texts.tradeTab_entryName13(), .showDivider = true, .onTap = gated([this]() -> QCoro::Task<void> {
            const AccountPtr a = account();
            QVariantMap arguments{{QStringLiteral("tradeSession"), a->tradeSession.value_or(QString())},
                                  {QStringLiteral("account"), QVariant::fromValue(a)}};
            pushRoute(QStringLiteral("/userAccount/retrieve-account-password-only_reset"), arguments);
            co_return;
          })});
  column->addWidget(block);
  _buttonHost = new QWidget(body);
  _buttonHost->setFixedHeight(kManageButtonHeight);
  auto* buttonRow = new QVBoxLayout(_buttonHost);
  buttonRow->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_buttonHost);
  column->addStretch(1);

  ui::GeneralScaffold::Options options;
  options.title = texts.tradeTab_account_setting();
  auto* scaffold = new ui::GeneralScaffold(body, std::move(options), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);
  connect(&AccountManager::shared(), &state::ChangeNotifier::changed, this, &AccountManage::sync);
  sync();
}

AccountPtr AccountManage::account() const {
  if (_given) {
    if (AccountPtr found = AccountManager::shared().getAccount(_given->accountNo)) return found;
  }
  return _given;
}

QString AccountManage::buttonText() const { return _button ? _button->options().text : QString(); }

void AccountManage::sync() {
  const AccountPtr a = account();
  if (!a) return;
  const l10n::L10n texts = l10n::L10n::of(this);
  _switch->setValue(a->biology2FA);
  if (_biometricSwitch) _biometricSwitch->setValue(BiometricLoginSwitch::enabled(a->accountNo));
  const QString minutes = QString::number(a->expireConfig);
  _select->setSelectedItem({minutes + texts.account_timeMin(), minutes});
  const bool login = a->isLogin();
  const QString text = login ? texts.mineInfo_logout() : texts.account_buttonLogin();
  if (_button && _button->options().text == text) return;
  delete _button;
  _button = new ui::QORVButton(
      {.text = text,
       .textColor = login ? ui::ThemedColor::member(&theme::CustomColor::secondaryText)
                          : ui::ThemedColor::member(&theme::CustomColor::buttonText),
       .fontSize = 16,
       .backgroundColor = login ? ui::ThemedColor::member(&theme::CustomColor::contentBackground)
                                : ui::ThemedColor::member(&theme::CustomColor::primary),
       .height = qreal(kManageButtonHeight),
       .radius = qreal(kManageRadius),
       .onTap = [this] { pressButton(); }},
      _buttonHost);
  _button->setObjectName(QStringLiteral("accountManageButton"));
  _button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  _buttonHost->layout()->addWidget(_button);
}

void AccountManage::pressButton() {
  const AccountPtr a = account();
  if (!a) return;
  if (a->isLogin()) {
    async::spawn(showAccountLogout(this, a));
    return;
  }
  async::spawn([this, a, alive = async::guard(this)]() -> QCoro::Task<void> {
    (void)co_await AccountManager::tradeLogin(a);
    if (alive) sync();
  });
}

QCoro::Task<void> AccountManage::checkIsLogin(std::function<QCoro::Task<void>()> action) {
  const AccountPtr a = account();
  if (!a) co_return;
  if (a->isLogin()) {
    QCoro::Task<void> running = action();
    co_await std::move(running);
    co_return;
  }
  const async::Alive alive = async::guard(this);
  (void)co_await AccountManager::tradeLogin(a);
  if (alive) sync();
}

QCoro::Task<bool> AccountManage::confirmSecondConfirmation(bool value) {
  const AccountPtr a = account();
  if (!a || _updating) co_return false;
  const async::Alive alive = async::guard(this);
  _updating = true;
  a->biology2FA = value;
  QCoro::Task<bool> updating = AccountManager::shared().updateBiology2FA(a->accountNo, value, false);
  const bool stored = co_await std::move(updating);
  // A refusal, or the server's "false", leaves the flag as it was.
  if (!stored) a->biology2FA = !value;
  if (!alive) co_return stored;
  _updating = false;
  sync();
  co_return stored;
}

QCoro::Task<void> AccountManage::toggleSecondConfirmation(bool value) {
  const async::Alive alive = async::guard(this);
  QCoro::Task<void> gated = checkIsLogin([this, value]() -> QCoro::Task<void> {
    const l10n::L10n texts = l10n::L10n::of(this);
    QCoro::Task<bool> asking = askAccountQuestion(
        this, {.content = texts.accountFind_tips_2fa(value ? texts.accountFind_start_use() : texts.accountFind_close()),
               .confirmText = texts.account_unbindDialogSubmit(),
               .onConfirm = [this, value]() { return confirmSecondConfirmation(value); }});
    (void)co_await std::move(asking);
  });
  co_await std::move(gated);
  if (alive) sync();
}

QCoro::Task<void> AccountManage::toggleBiometricLogin(bool value) {
  const async::Alive alive = async::guard(this);
  QCoro::Task<void> gated = checkIsLogin([this, value]() -> QCoro::Task<void> {
    QCoro::Task<bool> flow = _biometric.toggle(this, account(), value);
    (void)co_await std::move(flow);
  });
  co_await std::move(gated);
  // The switch shows the stored flag, whatever happened.
  if (alive) sync();
}

}  // namespace qorvi::module::user_account
