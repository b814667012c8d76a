#include "app/module/main/actions/logout_dialog.h"

#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

namespace qorvi::module::main {

QCoro::Task<void> askLogoutConfirmation(QWidget* context, QString question, QString action,
                                        std::function<void()> onConfirm) {
  const theme::LogoutDialogStyle& style = theme::AppTheme::of(context).styles().logoutDialog;
  const qreal width = style.width;
  const qreal actionWidth = style.actionWidth;
  ui::ShowDialogOptions options;
  options.barrierDismissible = false;
  // Named before the await: a temporary in an awaited call may be destroyed
  // twice by the compiler's coroutine lowering.
  ui::DialogBuilder builder = [question, action, width, actionWidth, onConfirm](
                                  QWidget* parent, ui::DialogContext dialog) -> QWidget* {
    ui::QORVDialogAction::Options o;
    o.text = action;
    o.width = actionWidth;
    o.onPressed = [dialog, onConfirm] {
      dialog.pop();
      if (onConfirm) onConfirm();
    };
    ui::QORVDialogOptions d;
    d.type = ui::DialogActionType::ask;
    d.width = width;
    d.content = question;
    d.showCancel = false;
    d.actions = {new ui::QORVDialogAction(std::move(o))};
    return new ui::QORVDialog(std::move(d), parent);
  };
  (void)co_await ui::showDialog(context, std::move(builder), options);
}

}  // namespace qorvi::module::main
