#include "app/module/main/pages/asset/setting/edit_alias_page.h"

#include "app/module/utils/user_account/account_requests.h"
#include "app/module/utils/user_account/account_setting_window.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/account_setting_style.h"
#include "app_theme/app_theme.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

namespace qorvi::module::main {

EditAliasPage::EditAliasPage(QString accountNo, const QString& alias, std::function<void(const QString&)> onConfirmed,
                             QWidget* parent)
    : QWidget(parent), _accountNo(std::move(accountNo)), _onConfirmed(std::move(onConfirmed)) {
  setObjectName(QStringLiteral("editAliasPage"));
  const theme::EditAliasStyle s = theme::accountSettingStyles(theme::AppTheme::of(this)).alias;
  _input = new QLineEdit(this);
  _input->setObjectName(QStringLiteral("editAliasInput"));
  _input->setMaxLength(kMaxLength);
  _input->setText(alias.left(kMaxLength));
  _input->setPlaceholderText(l10n::L10n::of(this).accountFind_edit_AccountName_Length());
  _input->setFrame(false);
  _input->setFixedHeight(s.inputHeight);
  QFont font = _input->font();
  font.setPixelSize(s.inputPixelSize);
  _input->setFont(font);
  QPalette palette = _input->palette();
  palette.setColor(QPalette::Text, s.inputFg);
  palette.setColor(QPalette::PlaceholderText, s.hintFg);
  palette.setColor(QPalette::Base, s.inputBg);
  _input->setPalette(palette);
  connect(_input, &QLineEdit::returnPressed, this, &EditAliasPage::confirm);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_input);
  // The field takes the focus once the dialog is up.
  QTimer::singleShot(0, _input, [input = _input] { input->setFocus(Qt::OtherFocusReason); });
}

void EditAliasPage::confirm() {
  if (_input->text().trimmed().isEmpty()) {
    ui::QORVLoading::showInfo(l10n::L10n::of(this).accountFind_edit_AccountName_unspace());
    return;
  }
  if (_onConfirmed) _onConfirmed(_input->text());
}

QCoro::Task<bool> EditAliasPage::updateAccountInfo(QString accountNo, QString alias) {
  QCoro::Task<bool> updating = updateAccountAlias(accountNo, std::move(alias));
  if (!co_await std::move(updating)) co_return false;
  ui::QORVLoading::showSuccess(l10n::L10nHelper::l10n().accountFind_edit_AccountName_success());
  try {
    QCoro::Task<void> fetching = AccountSettingWindowMethods::fetchAccounts(accountNo);
    co_await std::move(fetching);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("edit alias: the accounts were not refetched: ") +
                               QString::fromUtf8(e.what()));
  }
  co_return true;
}

QCoro::Task<void> EditAliasPage::present(const QWidget* context, QString accountNo, QString alias) {
  QCoro::Task<QVariant> showing = ui::showDialog(
      context, [accountNo, alias](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
        const l10n::L10n texts = l10n::L10n::of(parent);
        auto* page =
            new EditAliasPage(accountNo, alias, [dialog](const QString& text) { dialog.pop(QVariant(text)); });
        auto* cancel = new ui::QORVDialogAction({.type = ui::QORVDialogActionType::cancel,
                                                 .text = texts.accountFind_edit_AccountName_cancel(),
                                                 .onPressed = [dialog] { dialog.pop(); }});
        auto* confirm = new ui::QORVDialogAction({.type = ui::QORVDialogActionType::primary,
                                                  .text = texts.accountFind_edit_AccountName_confirm(),
                                                  .onPressed = [page] { page->confirm(); }});
        ui::QORVDialogOptions options;
        options.actions = {cancel, confirm};
        options.contentChild = page;
        options.title = texts.accountFind_edit_AccountName();
        options.showCancel = false;
        options.width = theme::accountSettingStyles(theme::AppTheme::of(parent)).alias.width;
        return new ui::QORVDialog(std::move(options), parent);
      });
  const QVariant result = co_await std::move(showing);
  if (result.metaType() != QMetaType::fromType<QString>()) co_return;
  QCoro::Task<bool> updating = updateAccountInfo(std::move(accountNo), result.toString());
  (void)co_await std::move(updating);
}

}  // namespace qorvi::module::main
