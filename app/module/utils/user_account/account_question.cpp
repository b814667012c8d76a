#include "app/module/utils/user_account/account_question.h"

#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "async/spawn.h"

namespace qorvi::module {

namespace {

constexpr qreal kQuestionWidth = 360;

}  // namespace

QCoro::Task<bool> askAccountQuestion(const QWidget* context, AccountQuestion question) {
  const bool dismissible = question.barrierDismissible;
  QCoro::Task<QVariant> showing = ui::showDialog(
      context,
      [question = std::move(question)](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
        auto* confirm = new ui::QORVDialogAction(
            {.type = ui::QORVDialogActionType::primary,
             .text = question.confirmText,
             .onPressed =
                 [dialog, onConfirm = question.onConfirm] {
                   if (!onConfirm) {
                     dialog.pop(true);
                     return;
                   }
                   async::spawn([dialog, onConfirm]() -> QCoro::Task<void> {
                     QCoro::Task<bool> running = onConfirm();
                     if (co_await std::move(running)) dialog.pop(true);
                   });
                 },
             .autofocus = true});
        ui::QORVDialogOptions options;
        options.actions = {confirm};
        options.content = question.content;
        options.type = ui::DialogActionType::ask;
        options.width = kQuestionWidth;
        return new ui::QORVDialog(std::move(options), parent);
      },
      {.barrierDismissible = dismissible});
  const QVariant result = co_await std::move(showing);
  co_return result.metaType() == QMetaType::fromType<bool>() && result.toBool();
}

}  // namespace qorvi::module
