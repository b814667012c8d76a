// The trade page's submission over the application's own services: the
// trade-login guard, the tip dialogs and the confirmation, the second-factor
// check, the loading overlay, the trading state's order requests and the
// toasts of the answer. What the page itself does afterwards (fields, tab,
// reloads) goes to `pageFollowUp`.
#pragma once

#include "app/module/_main/pages/trade/trade_page_submission.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::module::main2::trade {

class TradePageSubmissionServices final : public TradePageSubmissionHost {
public:
  TradePageSubmissionServices(QWidget* page, std::function<void(const SubmissionFollowUp&)> pageFollowUp);

  QCoro::Task<void> checkAccountStatus() override;
  QCoro::Task<bool> confirmNotice(SubmissionNotice notice, QString text) override;
  QCoro::Task<bool> confirmOrder(OrderConfirmation confirmation) override;
  QCoro::Task<bool> secondFactor() override;
  void setLoading(bool shown, bool modify) override;
  QCoro::Task<core::OrderResultInfo> sendNewOrder(providers::NewOrderRequest request) override;
  QCoro::Task<core::OrderResultInfo> sendModifyOrder(providers::ModifyOrderRequest request) override;
  void finish(const SubmissionFollowUp& followUp) override;
  [[nodiscard]] const QWidget* textContext() const override { return _page; }

private:
  QPointer<QWidget> _page;
  std::function<void(const SubmissionFollowUp&)> _pageFollowUp;
};

}  // namespace qorvi::module::main2::trade
