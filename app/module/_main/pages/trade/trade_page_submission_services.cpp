#include "app/module/_main/pages/trade/trade_page_submission_services.h"

#include "app/module/utils/base/trade_help.h"
#include "app/module/utils/trade/utils/order_result_unknown_tip.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "app/widgets/dialog/consult_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qorvi::module::main2::trade {

using core::OrderResultInfo;
using providers::AccountManager;
using providers::TradeManager;

namespace {

const QString kTipIcon = QStringLiteral(":/assets/images/tip_error.svg");

QString noticeHeading(SubmissionNotice notice, const l10n::L10n& t) {
  switch (notice) {
    case SubmissionNotice::minPriceUnit: return t.tradePage_tips_title_min_price_unit();
    case SubmissionNotice::insufficientPosition: return t.tradePage_tips_title_insufficient_position();
    case SubmissionNotice::purchasingPowerLow: return t.tradePage_tips_title_purchasing_power_low();
    case SubmissionNotice::unifiedPurchasingPower: return t.tradePage_tips_title_purchasing_power();
  }
  return {};
}

}  // namespace

TradePageSubmissionServices::TradePageSubmissionServices(QWidget* page,
                                                         std::function<void(const SubmissionFollowUp&)> pageFollowUp)
    : _page(page), _pageFollowUp(std::move(pageFollowUp)) {}

QCoro::Task<void> TradePageSubmissionServices::checkAccountStatus() {
  QCoro::Task<std::optional<bool>> asked = AccountManager::shared().interceptForCheckAccountStatus(_page, {}, {});
  co_await std::move(asked);
}

QCoro::Task<bool> TradePageSubmissionServices::confirmNotice(SubmissionNotice notice, QString text) {
  if (!_page) co_return false;
  const theme::AppTheme& theme = theme::AppTheme::of(_page);
  const l10n::L10n t = l10n::L10n::of(_page);
  auto* content = new QLabel(text);
  content->setObjectName(QStringLiteral("tradePageNotice"));
  content->setWordWrap(true);
  content->setFixedWidth(250);
  QFont font = content->font();
  font.setPixelSize(14);
  content->setFont(font);
  QPalette palette = content->palette();
  palette.setColor(QPalette::WindowText, theme.color().primaryText);
  content->setPalette(palette);
  ui::PcPopTipsOptions options;
  options.tipIconPath = kTipIcon;
  QCoro::Task<std::optional<bool>> asked = ui::ConsultDialog::showPCPopTips(
      _page, content, theme, t.tradePage_tips(), noticeHeading(notice, t), std::move(options));
  co_return co_await std::move(asked) == true;
}

QCoro::Task<bool> TradePageSubmissionServices::confirmOrder(OrderConfirmation confirmation) {
  if (!_page) co_return false;
  const theme::AppTheme& theme = theme::AppTheme::of(_page);
  const theme::CustomColor& colors = theme.color();
  const l10n::L10n t = l10n::L10n::of(_page);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("tradePageConfirmRows"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (const ConfirmationRow& row : confirmation.rows) {
    ui::RenderItemOptions options;
    options.maxLines = 2;
    options.tips = row.note;
    if (row.accentNote) options.tipsColor = colors.accentText;
    // The user's reversal of rise and fall colours applies to the side.
    if (row.tone != ConfirmationTone::text) {
      const bool buy = row.tone == ConfirmationTone::rise;
      options.descColor = (buy != colors.reverse) ? colors.raise : colors.fall;
    }
    column->addWidget(ui::ConsultDialog::renderItem(row.value, theme, row.title, options));
  }
  ui::PcPopTipsOptions options;
  options.okText = confirmation.modify ? t.tradePage_change_confirm() : t.tradePage_continue();
  QCoro::Task<std::optional<bool>> asked = ui::ConsultDialog::showPCPopTips(
      _page, content, theme, t.tradePage_tips(),
      confirmation.modify ? t.tradePage_change_order_confirm() : t.tradePage_order_confirm(), std::move(options));
  co_return co_await std::move(asked) == true;
}

QCoro::Task<bool> TradePageSubmissionServices::secondFactor() {
  QCoro::Task<bool> passed = TradeHelp::trade2FA(TradeManager::currentAccount());
  co_return co_await std::move(passed);
}

void TradePageSubmissionServices::setLoading(bool shown, bool modify) {
  if (!shown) {
    if (ui::QORVLoading::isShow()) ui::QORVLoading::dismiss();
    return;
  }
  const l10n::L10n t = l10n::L10n::of(_page);
  ui::QORVLoading::show({.status = modify ? t.tradeTab_order_change_ing() : t.tradeTab_order_ing(),
                         .maskType = ui::LoadingMaskType::black,
                         .dismissOnTap = false});
}

QCoro::Task<OrderResultInfo> TradePageSubmissionServices::sendNewOrder(providers::NewOrderRequest request) {
  QCoro::Task<OrderResultInfo> sent = TradeManager::shared().requestNewOrder(std::move(request));
  co_return co_await std::move(sent);
}

QCoro::Task<OrderResultInfo> TradePageSubmissionServices::sendModifyOrder(providers::ModifyOrderRequest request) {
  QCoro::Task<OrderResultInfo> sent = TradeManager::shared().requestModifyOrder(std::move(request));
  co_return co_await std::move(sent);
}

void TradePageSubmissionServices::finish(const SubmissionFollowUp& followUp) {
  switch (followUp.result) {
    case SubmissionResult::success:
      ui::QORVLoading::showSuccess(l10n::L10n::of(_page).tradePage_orderedSubmitted(),
                                   {.maskType = ui::LoadingMaskType::clear, .dismissOnTap = false});
      break;
    case SubmissionResult::failure: ui::QORVLoading::showError(followUp.message); break;
    case SubmissionResult::unknown:
      // A warning, not a failure: the order may stand at the broker.
      if (_page) async::spawn(module::trade::showOrderResultUnknownTip(_page));
      break;
  }
  if (_pageFollowUp) _pageFollowUp(followUp);
}

}  // namespace qorvi::module::main2::trade
