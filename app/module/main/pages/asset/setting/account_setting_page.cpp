#include "app/module/main/pages/asset/setting/account_setting_page.h"

#include "app/config/statistic/account_event.h"
#include "app/core/controller/app_controller.h"
#include "app/module/main/pages/asset/setting/account_setting_card.h"
#include "app/module/main/pages/asset/setting/account_setting_view_model.h"
#include "app/module/utils/user_account/account_manage_row.h"
#include "app/module/utils/user_account/account_row_block.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/select/select.h"
#include "app/widgets/switch/qorv_switch.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/account_setting_style.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

theme::AccountSettingStyle styleOf(const QWidget* w) { return theme::accountSettingStyles(theme::AppTheme::of(w)).page; }

void report(const config::statistic::ClickEventMessage& event) { (void)event.report(); }


// Opens the personal-profile web window by its function route; absent until
// the web windows are there.
void openPersonProfile() {
  controller::AppController* app = controller::AppController::instance();
  std::shared_ptr<controller::Target> target = app ? app->find(QStringLiteral("function/account_profile")) : nullptr;
  if (!target) {
    app_core::QORVLog::debug(QStringLiteral("account setting: no personal-profile window"));
    return;
  }
  async::spawn([app, target]() -> QCoro::Task<void> { (void)co_await app->invoke(target, QVariantMap()); });
}

}  // namespace

AccountSettingPage::AccountSettingPage(AccountSettingViewModel* viewModel, QWidget* parent)
    : QWidget(parent), _vm(viewModel) {
  setObjectName(QStringLiteral("accountSettingPage"));
  const theme::AccountSettingStyle s = styleOf(this);
  const l10n::L10n texts = l10n::L10n::of(this);

  _content = new QWidget(this);
  auto* column = new QVBoxLayout(_content);
  column->setContentsMargins(s.sidePadding, s.topGap, s.sidePadding, s.sidePadding);
  column->setSpacing(0);
  _card = new AccountSettingCard(_content);
  column->addWidget(_card);
  column->addSpacing(s.blockGap);

  auto* block = new AccountRowBlock(_content);
  const auto addRow = [&](AccountManageRow::Options o) { _rows.append(block->addRow(std::move(o))); };
  addRow({.title = texts.personal_profile_account(), .onTap = [] {
            openPersonProfile();
            report(config::statistic::AccountEvent::clickSettingInfo());
          }});
  addRow({.title = texts.account_rowItemText1(), .showDivider = true, .onTap = [this] {
            async::spawn(_vm->tapEditAliasName(this));
            report(config::statistic::AccountEvent::clickSettingAlias());
          }});
  _switch = new ui::QORVSwitch(false, [this](bool value) {
    async::spawn(_vm->toggleBiology2FA(this, value));
    report(config::statistic::AccountEvent::clickSecondaryConfirm(value));
  });
  addRow({.title = texts.account_rowItemText6(), .showDivider = true, .trailing = _switch, .hideArrow = true});
  addRow({.title = texts.account_rowItemText2(), .showDivider = true, .onTap = [this] {
            async::spawn(_vm->unbind(this));
            report(config::statistic::AccountEvent::clickSettingUnbind());
          }});
  std::vector<ui::SelectItem> items;
  for (const QString& minutes : AccountSettingViewModel::expireChoices()) {
    items.push_back({minutes + texts.account_timeMin(), minutes});
  }
  _select = new ui::Select(
      items, items.front(),
      [this](const ui::SelectItem& item) {
        bool ok = false;
        const int minutes = item.value.toInt(&ok);
        async::spawn(_vm->updateExpireTime(ok ? minutes : 180));
        report(config::statistic::AccountEvent::clickExpireTime(item.value));
      },
      {.width = qreal(s.selectWidth)});
  _select->setObjectName(QStringLiteral("accountSettingExpireSelect"));
  addRow({.title = texts.tradeTab_entryName16(), .showDivider = true, .trailing = _select, .hideArrow = true});
  addRow({.title = texts.tradeTab_entryName13(), .showDivider = true, .onTap = [this] {
            _vm->changePassword(this);
            report(config::statistic::AccountEvent::clickSettingChangePwd());
          }});
  column->addWidget(block);
  column->addSpacing(s.logoutGap);

  auto* logout = new ui::QORVButton({.text = texts.mineInfo_logout(),
                                     .textColor = ui::ThemedColor::member(&theme::CustomColor::secondaryText),
                                     .fontSize = s.logoutPixelSize,
                                     .backgroundColor = ui::ThemedColor::member(&theme::CustomColor::contentBackground),
                                     .height = qreal(s.logoutHeight),
                                     .radius = qreal(s.blockRadius),
                                     .onTap =
                                         [this] {
                                           async::spawn(_vm->logout(this));
                                           report(config::statistic::AccountEvent::clickSettingLogout());
                                         }},
                                    _content);
  logout->setObjectName(QStringLiteral("accountSettingLogout"));
  logout->setFixedHeight(s.logoutHeight);
  logout->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  _logout = logout;
  column->addWidget(logout);
  column->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_content);

  connect(_vm, &AccountSettingViewModel::changed, this, &AccountSettingPage::sync);
  sync();
}

void AccountSettingPage::sync() {
  const providers::AccountPtr account = _vm->account();
  _content->setVisible(account != nullptr);
  if (!account) return;
  _card->setAccount(*account, _vm->isLogin());
  _switch->setValue(account->biology2FA);
  const QString minutes = QString::number(account->expireConfig);
  _select->setSelectedItem({minutes + l10n::L10n::of(this).account_timeMin(), minutes});
}

void AccountSettingPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), styleOf(this).pageBg);
}

}  // namespace qorvi::module::main
