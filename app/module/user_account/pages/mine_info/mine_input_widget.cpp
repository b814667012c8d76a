#include "app/module/user_account/pages/mine_info/mine_input_widget.h"

#include "app/providers/l10n/l10n.h"
#include "app/providers/user_manager.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app_theme/app_theme.h"
#include "app_theme/mine_info_style.h"
#include "frame/first_frame.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

namespace {

QString currentNickname(const providers::UserManager& users) {
  return users.user() ? users.user()->username.value_or(QString()) : QString();
}

}  // namespace

MineInputWidget::MineInputWidget(providers::UserManager& users, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("mineInputWidget"));
  const theme::MineInfoStyle& st = theme::mineInfoStyles(this);
  _input = new QLineEdit(this);
  _input->setObjectName(QStringLiteral("mine_input_nickname"));
  _input->setMaxLength(kMaxLength);
  _input->setText(currentNickname(users).left(kMaxLength));
  _input->setPlaceholderText(l10n::L10n::of(this).accountFind_edit_inputLength());
  _input->setFrame(false);
  _input->setFixedHeight(st.nicknameFieldHeight);
  QPalette p = _input->palette();
  p.setColor(QPalette::Text, st.titleFg);
  p.setColor(QPalette::PlaceholderText, st.remarkFg);
  _input->setPalette(p);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_input);
  // After the dialog's first frame, when the field can take the keyboard.
  frame::afterFirstFrame(_input, [input = _input] { input->setFocus(Qt::OtherFocusReason); });
}

QCoro::Task<bool> MineInputWidget::confirmed(providers::UserManager& users, QString text) {
  if (text.isEmpty() || text == currentNickname(users)) co_return false;
  QCoro::Task<void> sending = users.modifyUserInfo(std::nullopt, std::move(text));
  co_await std::move(sending);
  co_return true;
}

QCoro::Task<void> MineInputWidget::present(const QWidget* context, providers::UserManager& users) {
  providers::UserManager* manager = &users;
  QCoro::Task<QVariant> showing =
      ui::showDialog(context, [manager](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
        const l10n::L10n texts = l10n::L10n::of(parent);
        auto* body = new MineInputWidget(*manager);
        auto* cancel = new ui::QORVDialogAction({.type = ui::QORVDialogActionType::cancel,
                                                 .text = texts.accountFind_cancel(),
                                                 .onPressed = [dialog] { dialog.pop(); }});
        auto* confirm = new ui::QORVDialogAction(
            {.type = ui::QORVDialogActionType::primary,
             .text = texts.accountFind_confirm(),
             .onPressed = [dialog, body] { dialog.pop(QVariant(body->input()->text())); }});
        ui::QORVDialogOptions options;
        options.actions = {cancel, confirm};
        options.contentChild = body;
        options.title = texts.accountFind_edit_nickname();
        options.showCancel = false;
        options.type = ui::DialogActionType::ask;
        options.width = 360;
        auto* box = new ui::QORVDialog(std::move(options), parent);
        box->setObjectName(QStringLiteral("nicknameDialog"));
        return box;
      });
  const QVariant result = co_await std::move(showing);
  if (result.metaType() != QMetaType::fromType<QString>()) co_return;
  QCoro::Task<bool> sending = confirmed(users, result.toString());
  (void)co_await std::move(sending);
}

}  // namespace qorvi::module::user_account
