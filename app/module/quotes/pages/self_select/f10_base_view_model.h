// The base of the company-data tabs' view models: the security the tab was
// made for and the controller by which the view model switches the status
// area of its page.
#pragma once

#include "app/quote/models/quote_model.h"
#include "app/widgets/status/status_container.h"
#include "app/widgets/status/status_container.h"
#include "app/widgets/status/widget_status_controller.h"
#include "state/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <memory>

namespace qorvi::module::quotes {

class F10BaseViewModel : public state::ChangeNotifier {
  Q_OBJECT

public:
  explicit F10BaseViewModel(quote::QuoteModel quote, QObject* parent = nullptr)
      : state::ChangeNotifier(parent), _quote(std::move(quote)) {}

  [[nodiscard]] const quote::QuoteModel& quote() const { return _quote; }
  [[nodiscard]] const QString& symbol() const { return _quote.symbol; }
  [[nodiscard]] const std::shared_ptr<ui::WidgetStatusController>& statusController() const { return _status; }

private:
  quote::QuoteModel _quote;
  std::shared_ptr<ui::WidgetStatusController> _status = std::make_shared<ui::WidgetStatusController>();
};

// The page's status of a company-data fetch: no data → empty, failed →
// error, anything else (success, superseded) → content.
[[nodiscard]] inline ui::WidgetStatus f10StatusOf(bool noData, bool failed) {
  return noData ? ui::WidgetStatus::empty : failed ? ui::WidgetStatus::error : ui::WidgetStatus::content;
}

// A tab page's load operation: its view model's refreshData, content when
// the view model is gone (the page with it).
template <class ViewModel>
QCoro::Task<ui::WidgetStatusData> f10Refresh(QPointer<ViewModel> model) {
  if (!model) co_return ui::WidgetStatusData{ui::WidgetStatus::content, nullptr};
  QCoro::Task<ui::WidgetStatusData> loading = model->refreshData();
  co_return co_await std::move(loading);
}

}  // namespace qorvi::module::quotes
