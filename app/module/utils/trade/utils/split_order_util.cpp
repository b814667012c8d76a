#include "app/module/utils/trade/utils/split_order_util.h"

#include "app/core/enums/trade_enums.h"
#include "app/module/utils/base/trade_help.h"
#include "app/module/utils/trade/dialogs/hk_order_split_dialog.h"
#include "app/module/utils/trade/utils/order_result_unknown_tip.h"
#include "app/module/utils/trade/utils/split_order_records.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_theme/app_theme.h"

#include <QPointer>
#include <exception>

namespace qorvi::module::trade {

namespace {

void showSplitLoading(const QString& text) {
  (void)ui::QORVLoading::show({.status = text, .maskType = ui::LoadingMaskType::black, .dismissOnTap = false});
}

void hideSplitLoading() {
  if (ui::QORVLoading::isShow()) ui::QORVLoading::dismiss();
}

QString splitFailureText(const core::CError& error) { return error.msg.value_or(QString()); }

// The batch may have placed legs: the tip over the panel, or only a toast
// when the panel closed meanwhile.
QCoro::Task<void> showUnknown(QWidget* context, const l10n::L10n& texts) {
  if (context == nullptr) {
    ui::QORVLoading::showError(texts.tradePage_tips_order_result_unknown());
    co_return;
  }
  co_await showOrderResultUnknownTip(context);
}

}  // namespace

std::optional<SplitOrderUtil::BatchMessage> SplitOrderUtil::batchMessage(const BatchSplitOrderSubmitResp& result,
                                                                         const QWidget* context) {
  if (result.failCount < 0 || result.successCount < 0) return std::nullopt;
  const l10n::L10n texts = l10n::L10n::of(context);
  if (result.failCount == 0) return BatchMessage{texts.tradePage_orderedSubmitted(), true};
  if (result.successCount != 0) return BatchMessage{texts.tradePage_orderedSubmitted_partial(result.failCount), false};
  return BatchMessage{texts.tradePage_orderedSubmitted_failed(), false};
}

SplitOrderUtil& SplitOrderUtil::instance() {
  static SplitOrderUtil util;
  return util;
}

QCoro::Task<bool> SplitOrderUtil::split(Args args) {
  const SplitOutcome outcome = co_await run(std::move(args));
  co_return outcome == SplitOutcome::submitted;
}

QCoro::Task<SplitOutcome> SplitOrderUtil::run(Args args) {
  providers::TradeManager& manager = args.tradeManager ? *args.tradeManager : providers::TradeManager::shared();
  // Checked after every wait: the panel may close while an answer is pending.
  const QPointer<QWidget> context(args.context);
  const bool hadContext = args.context != nullptr;
  const auto gone = [&] { return hadContext && !context; };
  const l10n::L10n texts = l10n::L10n::of(args.context);
  try {
    showSplitLoading(args.loadingText);
    auto asking = manager.fetchHkSplitOrderResult({.hKEXOrderType = args.hKEXOrderType,
                                                   .orderQty = args.orderQty,
                                                   .orderSide = args.orderSide,
                                                   .stockCode = args.stockCode,
                                                   .amountPerHand = args.amountPerHand});
    const core::Result<Json, core::CError> proposal = co_await std::move(asking);
    hideSplitLoading();
    if (gone()) co_return SplitOutcome::notPlaced;
    if (proposal.isFailure()) {
      ui::QORVLoading::showError(splitFailureText(proposal.failure()));
      co_return SplitOutcome::notPlaced;
    }
    if (proposal.success().is_null()) throw std::runtime_error("split proposal without payload");
    const SplitOrderAlgoResp algo = SplitOrderAlgoResp::fromJson(proposal.success());
    if (algo.output.empty()) {
      ui::QORVLoading::showError(texts.tradePage_tips_split_algo_fetch_failed());
      co_return SplitOutcome::notPlaced;
    }
    auto confirming = HkOrderSplitDialog::show(context.data(), algo.output, algo.tipMaxVolume, args.stockCode,
                                               theme::AppTheme::of(context.data()), double(args.orderQty));
    if (!co_await std::move(confirming) || gone()) co_return SplitOutcome::notPlaced;

    Json legs = Json::array();
    for (const SplitOrderItem& item : algo.output) {
      Json leg = Json::object();
      leg["stockCode"] = item.stockCode.value_or(QString()).toStdString();
      leg["hKEXOrderType"] = item.hKEXOrderType.value_or(QString()).toStdString();
      leg["orderQty"] = item.orderQty;
      leg["orderPrice"] = args.currentPrice;
      legs.push_back(std::move(leg));
    }
    showSplitLoading(args.loadingText);
    auto sending = manager.requestNewSplitOrder({.orderSide = args.orderSide,
                                                 .orders = std::move(legs),
                                                 .stockCode = args.stockCode,
                                                 .amountPerHand = args.amountPerHand,
                                                 .accountNo = args.accountNo});
    const core::Result<Json, core::CError> batch = co_await std::move(sending);
    hideSplitLoading();
    // The batch went out: its outcome is still said, over the window.
    QWidget* const shownOn = context.data();
    if (batch.isFailure()) {
      const core::CError& error = batch.failure();
      if (providers::isOutcomeUnknown(error)) {
        // The trading state reloads today's orders itself on a lost answer.
        co_await showUnknown(shownOn, texts);
        co_return SplitOutcome::unknown;
      }
      if (error.code == QStringLiteral("30060") && shownOn != nullptr) {
        auto dialog = TradeHelp::showNotSupportTradeOnline(
            shownOn, texts.tradePage_tips_submit_order_failed() + QStringLiteral("，") + splitFailureText(error),
            core::TradeActionType::newSplitOrder);
        (void)co_await std::move(dialog);
        co_return SplitOutcome::notPlaced;
      }
      ui::QORVLoading::showError(splitFailureText(error));
      co_return SplitOutcome::notPlaced;
    }
    if (batch.success().is_null()) throw std::runtime_error("split batch without payload");
    const BatchSplitOrderSubmitResp result = BatchSplitOrderSubmitResp::fromJson(batch.success());
    const std::optional<BatchMessage> shown = batchMessage(result, shownOn);
    if (!shown) {
      // Counts missing: which legs went in is only known from today's orders.
      auto reloading = manager.initialCurrentTrade(true);
      (void)co_await std::move(reloading);
      co_await showUnknown(context.data(), texts);
      co_return SplitOutcome::unknown;
    }
    if (shown->success) {
      ui::QORVLoading::showSuccess(shown->text, {.maskType = ui::LoadingMaskType::clear, .dismissOnTap = false});
    } else {
      ui::QORVLoading::showError(shown->text);
    }
    co_return SplitOutcome::submitted;
  } catch (const std::exception& e) {
    hideSplitLoading();
    ui::QORVLoading::showError(QStringLiteral("出现异常了:") + QString::fromUtf8(e.what()));
  }
  co_return SplitOutcome::notPlaced;
}

}  // namespace qorvi::module::trade
