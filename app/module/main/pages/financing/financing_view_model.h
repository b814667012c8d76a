// The financing page's state: whether the right pane shows a fund's detail,
// and the sender of messages into the fund home page. A fund becoming the
// current security unfolds the pane.
#pragma once

#include "app_core/view_model/store.h"
#include "app_core/view_model/value_state.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QMetaObject>
#include <QString>
#include <memory>
#include <optional>

namespace qorvi::webview {
class WebViewMessageSender;
}

namespace qorvi::module::main {

class FinancingStore final : public view_model::Store {
public:
  view_model::ValueState<bool> showDetail = state(true);
};

class FinancingViewModel final : public view_model::ViewModel<FinancingStore> {
  Q_OBJECT

public:
  FinancingViewModel();
  ~FinancingViewModel() override;

  [[nodiscard]] const std::shared_ptr<webview::WebViewMessageSender>& messageSender() const { return _messageSender; }

  void onTapShowDetail();
  // Asks the fund home page to load its overview again.
  void refreshHome() const;
  // Unfolds the pane when the current security is a fund.
  void currentStockListener();
  void dispose();

private:
  std::shared_ptr<webview::WebViewMessageSender> _messageSender;
  QMetaObject::Connection _currentStock;
};

// The right pane's part of the current-security state: "symbol|fund symbol".
[[nodiscard]] QString financingDetailKey();
// The fund the pane shows for the key's parts: the fund part while a stock is
// current, else the symbol itself; none for "" or "--".
[[nodiscard]] std::optional<QString> resolveFinancingDetailAssetId(const QString& fundPart, const QString& symbol);

}  // namespace qorvi::module::main
