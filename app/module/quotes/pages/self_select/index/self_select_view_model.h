// The self-select page's fold state: which of the left list, the right
// detail and the centre's bottom panels are folded away. Held in memory for
// the page's life only; the security on show is CurrentStockManager's.
#pragma once

#include "app_core/view_model/store.h"
#include "app_core/view_model/value_state.h"
#include "app_core/view_model/view_model_notifier.h"
#include "json/json.h"
#include "streams/subscription.h"

#include <memory>

namespace qorvi::webview {
class WebViewMessageSender;
}
namespace qorvi::module {
class DetailPaneState;
}

namespace qorvi::module::quotes {

class SelfSelectStore final : public view_model::Store {
public:
  view_model::ValueState<bool> leftHidden = state(false);
  view_model::ValueState<bool> rightHidden = state(false);
  view_model::ValueState<bool> bottomHidden = state(false);
};

struct SelfSelectLayout {
  static constexpr int kLeftWidth = 320;
  static constexpr int kRightWidth = 372;
};

class SelfSelectViewModel final : public view_model::ViewModel<SelfSelectStore> {
  Q_OBJECT

public:
  inline static const QString kBarKey = QStringLiteral("home");
  inline static const QString kBottomVisibleChange = QStringLiteral("bottomVisibleChange");

  SelfSelectViewModel();
  ~SelfSelectViewModel() override;

  [[nodiscard]] bool showLeftSide() const { return !store().leftHidden.value(); }
  [[nodiscard]] bool showRightSide() const { return !store().rightHidden.value(); }
  [[nodiscard]] bool showBottomSide() const { return !store().bottomHidden.value(); }
  [[nodiscard]] bool isFullscreen() const;

  // The centre fund page's message channel; it holds the browser once made.
  [[nodiscard]] const std::shared_ptr<webview::WebViewMessageSender>& messageSender() const { return _sender; }
  // Follows showRightSide, for the embedded detail's hot keys.
  [[nodiscard]] DetailPaneState& paneState() const { return *_pane; }

  void toggleLeft();
  void toggleRight();
  void toggleBottom();
  // Folds everything, or unfolds everything from full screen, tells the fund
  // page and reports the click.
  void onFullscreen();
  // The fund page's "bottomVisibleChange": a boolean first argument sets
  // bottomHidden; anything else is ignored. Answers the empty reply.
  Json onBottomVisibleChange(const Json& params);

  // Coming back to "home" reloads every registered refresh container.
  void listenMainTabChange();
  [[nodiscard]] bool isListening() const { return _barKeys.active(); }
  void dispose();

private:
  std::shared_ptr<webview::WebViewMessageSender> _sender;
  std::unique_ptr<DetailPaneState> _pane;
  streams::Subscription _barKeys;
};

}  // namespace qorvi::module::quotes
