#include "app/root/shell/app_utils_binding.h"

#include "app/core/utils/app_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"

namespace qorvi {

namespace {

QCoro::Task<std::optional<bool>> confirmDialog(QWidget* context, QString message) {
  const QString confirmText = l10n::L10nHelper::l10n().selfTab_groupManageDialogSubmit();
  QCoro::Task<QVariant> showing = ui::showDialog(context, [message, confirmText](QWidget* parent, ui::DialogContext dialog) {
    auto* confirm = new ui::QORVDialogAction({.type = ui::QORVDialogActionType::primary,
                                              .text = confirmText,
                                              .onPressed = [dialog] { dialog.pop(true); },
                                              .autofocus = true});
    confirm->setObjectName(QStringLiteral("dialogConfirm"));
    ui::QORVDialogOptions options;
    options.actions = {confirm};
    options.content = message;
    options.type = ui::DialogActionType::ask;
    options.showCancel = false;
    options.showClose = true;
    options.width = 400;
    return new ui::QORVDialog(std::move(options), parent);
  });
  const QVariant result = co_await std::move(showing);
  if (result.metaType() == QMetaType::fromType<bool>() && result.toBool()) co_return true;
  co_return std::nullopt;
}

}  // namespace

void bindAppUtilsHost() {
  AppUtilsHost host;
  host.showSuccess = [](const QString& text) { ui::QORVLoading::showSuccess(text); };
  host.showError = [](const QString& text) { ui::QORVLoading::showError(text); };
  host.showInfo = [](const QString& text) { ui::QORVLoading::showInfo(text); };
  host.confirm = confirmDialog;
  host.marketDisabledText = [] { return l10n::L10nHelper::l10n().tradePage_tips_view_market_disable(); };
  AppUtils::setHost(std::move(host));
}

}  // namespace qorvi
