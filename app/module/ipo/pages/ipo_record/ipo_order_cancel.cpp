#include "app/module/ipo/pages/ipo_record/ipo_order_cancel.h"

#include "app/core/events/events.h"
#include "app/module/ipo/fetch/ipo_record_fetch.h"
#include "app/module/utils/base/trade_help.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"

#include <exception>

namespace qorvi::module::ipo {

namespace {

IpoOrderCancel::Steps& steps() {
  static IpoOrderCancel::Steps s;
  return s;
}

// Ends the record's cancellation however the flow leaves.
class RunningMark final {
public:
  explicit RunningMark(QString orderNumber) : _orderNumber(std::move(orderNumber)) {}
  ~RunningMark() { IpoOrderCancel::running().end(_orderNumber); }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;

private:
  QString _orderNumber;
};

bool hasTradeSession(const providers::AccountPtr& account) {
  return account && !account->accountNo.isEmpty() && account->tradeSession && !account->tradeSession->isEmpty();
}

void outcomeUnknown(const l10n::L10n& texts) {
  ui::QORVLoading::showError(texts.ipo_tips_cancel_result_unknown());
  events::eventBus().fire(events::IpoStatusChangeEvent{});
}

}  // namespace

bool IpoOrderCancelRegistry::begin(const QString& orderNumber) {
  if (_running.contains(orderNumber)) return false;
  _running.insert(orderNumber);
  Q_EMIT changed();
  return true;
}

void IpoOrderCancelRegistry::end(const QString& orderNumber) {
  if (_running.remove(orderNumber)) Q_EMIT changed();
}

IpoOrderCancelRegistry& IpoOrderCancel::running() {
  static IpoOrderCancelRegistry* registry = new IpoOrderCancelRegistry;
  return *registry;
}

void IpoOrderCancel::setStepsForTesting(Steps s) { steps() = std::move(s); }

QCoro::Task<bool> IpoOrderCancel::confirm(QWidget* context) {
  QCoro::Task<QVariant> showing = ui::showDialog(context, [](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
    const l10n::L10n texts = l10n::L10n::of(parent);
    auto* primary = new ui::QORVDialogAction({.type = ui::QORVDialogActionType::primary,
                                              .text = texts.marketTab_cancel_subscription(),
                                              .onPressed = [dialog] { dialog.pop(QVariant(true)); },
                                              .order = -1,
                                              .autofocus = true});
    primary->setObjectName(QStringLiteral("ipoCancelConfirm"));
    ui::QORVDialogOptions options;
    options.actions = {primary};
    options.content = texts.marketTab_tips_cancel_confirm();
    theme::TextStyle content;
    content.pixelSize = 16;
    content.weight = 500;
    options.contentStyle = content;
    options.type = ui::DialogActionType::ask;
    options.width = 320;
    return new ui::QORVDialog(std::move(options), parent);
  });
  const QVariant answer = co_await std::move(showing);
  co_return answer.metaType() == QMetaType::fromType<bool>() && answer.toBool();
}

QCoro::Task<void> onOrderCancel(QWidget* context, IpoRecordItem item, std::function<void()> onSuccess,
                                std::optional<QString> accountNo) {
  if (!IpoOrderCancel::running().begin(item.orderNumber)) co_return;
  const RunningMark mark(item.orderNumber);
  const l10n::L10n texts = l10n::L10n::of(context);
  const IpoOrderCancel::Steps& s = steps();

  QCoro::Task<bool> asking = s.confirm ? s.confirm(context) : IpoOrderCancel::confirm(context);
  if (!co_await std::move(asking)) co_return;

  providers::AccountPtr account = providers::AccountManager::shared().account();
  if (!hasTradeSession(account) || (accountNo && account->accountNo != *accountNo)) {
    ui::QORVLoading::showError(texts.marketTab_abnormal_account());
    co_return;
  }
  if (account->biology2FA) {
    QCoro::Task<bool> checking = s.secondFactor ? s.secondFactor(account) : TradeHelp::trade2FA(account);
    if (!co_await std::move(checking)) co_return;
  }
  ui::QORVLoading::show();
  // The session may have gone while the second factor was asked.
  const QString expected = account->accountNo;
  account = providers::AccountManager::shared().account();
  if (!hasTradeSession(account) || account->accountNo != expected) {
    ui::QORVLoading::dismiss();
    ui::QORVLoading::showError(texts.marketTab_abnormal_account());
    co_return;
  }

  core::Result<std::optional<IpoApplyResult>, core::CError> answer =
      core::Failure<core::CError>{core::CError{}};
  try {
    QCoro::Task<core::Result<std::optional<IpoApplyResult>, core::CError>> sent =
        s.send ? s.send(account->accountNo, item, account->tradeSession)
               : cancelIpoOrder(account->accountNo, item, account->tradeSession);
    answer = co_await std::move(sent);
  } catch (const std::exception& e) {
    // Thrown once the request may have left: the broker may have taken it.
    app_core::QORVLog::error(QStringLiteral("ipo cancel: ") + QString::fromUtf8(e.what()));
    ui::QORVLoading::dismiss();
    outcomeUnknown(texts);
    co_return;
  }
  ui::QORVLoading::dismiss();
  if (answer.isSuccess()) {
    const std::optional<IpoApplyResult>& result = answer.success();
    if (result && result->isSuccess()) {
      events::eventBus().fire(events::IpoStatusChangeEvent{});
      if (onSuccess) onSuccess();
      ui::QORVLoading::showSuccess(texts.marketTab_subscription_cancelled());
      co_return;
    }
    // The broker's English reason, whatever the language.
    ui::QORVLoading::showError(result ? result->errorMessageEN : QString());
    co_return;
  }
  const core::CError& error = answer.failure();
  if (error.isOutcomeUnknown()) {
    outcomeUnknown(texts);
    co_return;
  }
  ui::QORVLoading::showError(error.msg.value_or(QString()));
}

}  // namespace qorvi::module::ipo
