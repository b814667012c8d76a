#include "app/module/ipo/pages/ipo_offering/ipo_balance_confirm_dialog.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app_theme/ipo_offering_style.h"

namespace qorvi::module::ipo {

ui::QORVDialogOptions IpoBalanceConfirmDialog::options(const QWidget* context, const ui::DialogContext& dialog) {
  const l10n::L10n t = l10n::L10n::of(context);
  const theme::IpoOfferingStyle style;
  ui::QORVDialogOptions o;
  o.type = ui::DialogActionType::tips;
  o.width = style.dialogMaxWidth;
  o.showClose = true;
  o.showCancel = false;
  o.title = t.ipo_balance_confirm_title();
  o.content = t.ipo_balance_confirm_content();
  o.actions.push_back(new ui::QORVDialogAction(ui::QORVDialogAction::Options{
      .type = ui::QORVDialogActionType::cancel,
      .text = t.ipo_balance_confirm_cancel(),
      .onPressed = [dialog] { dialog.pop(QVariant(false)); },
      .width = style.dialogActionWidth,
      .order = 0}));
  o.actions.push_back(new ui::QORVDialogAction(ui::QORVDialogAction::Options{
      .type = ui::QORVDialogActionType::primary,
      .text = t.ipo_balance_confirm_continue(),
      .onPressed = [dialog] { dialog.pop(QVariant(true)); },
      .width = style.dialogActionWidth,
      .order = 1,
      .autofocus = true}));
  return o;
}

QCoro::Task<bool> IpoBalanceConfirmDialog::show(QWidget* context) {
  QCoro::Task<QVariant> answered = ui::showDialog(
      context,
      [](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
        return new ui::QORVDialog(options(parent, dialog), parent);
      },
      ui::ShowDialogOptions{.barrierDismissible = false, .name = QStringLiteral("ipo_balance_confirm")});
  const QVariant answer = co_await std::move(answered);
  // Closed without a value (close button, Escape) is a no.
  co_return answer.isValid() && answer.toBool();
}

}  // namespace qorvi::module::ipo
