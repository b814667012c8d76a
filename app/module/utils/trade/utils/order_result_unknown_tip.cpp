#include "app/module/utils/trade/utils/order_result_unknown_tip.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/consult_dialog.h"
#include "app_theme/app_theme.h"

#include <QLabel>

namespace qorvi::module::trade {

QCoro::Task<void> showOrderResultUnknownTip(QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  auto* text = new QLabel(texts.tradePage_tips_order_result_unknown());
  text->setObjectName(QStringLiteral("orderResultUnknown"));
  text->setWordWrap(true);
  ui::PcPopTipsOptions options;
  options.showCancel = false;
  options.okText = texts.tradeTab_confirm();
  auto shown = ui::ConsultDialog::showPCPopTips(context, text, theme::AppTheme::of(context), QString(),
                                                texts.tradePage_tips(), std::move(options));
  (void)co_await std::move(shown);
}

}  // namespace qorvi::module::trade
