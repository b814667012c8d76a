#include "app/module/utils/tables/table/cancel_dialogs.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/consult_dialog.h"
#include "app_theme/app_theme.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace qorvi::module::tables {

QCoro::Task<bool> CancelDialogs::confirm(QWidget* context, std::vector<Row> rows, QString title) {
  const QPointer<QWidget> guard(context);
  const theme::AppTheme& theme = theme::AppTheme::of(context);
  const l10n::L10n t = l10n::L10n::of(context);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (const Row& row : rows) {
    ui::RenderItemOptions options;
    options.descColor = row.valueColor;
    options.tips = row.tip;
    options.maxLines = row.maxLines;
    column->addWidget(ui::ConsultDialog::renderItem(row.value, theme, row.label, options));
  }
  ui::PcPopTipsOptions dialog;
  dialog.okText = t.accountFind_confirm();
  QCoro::Task<std::optional<bool>> asked =
      ui::ConsultDialog::showPCPopTips(guard, content, theme, title, t.tradeTab_today_order_cancel_confirm(), dialog);
  const std::optional<bool> confirmed = co_await std::move(asked);
  co_return confirmed == true;
}

QCoro::Task<void> CancelDialogs::showOutcomeUnknown(QWidget* context, std::optional<QString> message, QString title) {
  const QPointer<QWidget> guard(context);
  const theme::AppTheme& theme = theme::AppTheme::of(context);
  const l10n::L10n t = l10n::L10n::of(context);
  ui::PcPopTipsOptions tip;
  tip.showCancel = false;
  tip.okText = t.accountFind_confirm();
  auto* text = ui::ConsultDialog::renderItem(message.value_or(t.tradePage_tips_order_result_unknown()), theme, QString(),
                                             ui::RenderItemOptions{.maxLines = 4});
  QCoro::Task<std::optional<bool>> shown =
      ui::ConsultDialog::showPCPopTips(guard, text, theme, title, t.tradeTab_today_order_cancel_confirm(), tip);
  (void)co_await std::move(shown);
}

}  // namespace qorvi::module::tables
