#include "app/module/quotes/pages/self_select/index/self_select_view_model.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/module/utils/quotes/detail_pane_state.h"
#include "app/module/utils/webview/web_view_message_sender.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/refresh/refresh_manager.h"
#include "async/spawn.h"

namespace qorvi::module::quotes {

SelfSelectViewModel::SelfSelectViewModel()
    : _sender(std::make_shared<webview::WebViewMessageSender>()),
      _pane(std::make_unique<DetailPaneState>(kBarKey, true)) {
  connect(this, &state::ChangeNotifier::changed, this, [this] { _pane->setShown(showRightSide()); });
}

SelfSelectViewModel::~SelfSelectViewModel() { _barKeys.cancel(); }

bool SelfSelectViewModel::isFullscreen() const {
  return store().leftHidden.value() && store().rightHidden.value() && store().bottomHidden.value();
}

void SelfSelectViewModel::toggleLeft() { store().leftHidden = !store().leftHidden.value(); }
void SelfSelectViewModel::toggleRight() { store().rightHidden = !store().rightHidden.value(); }
void SelfSelectViewModel::toggleBottom() { store().bottomHidden = !store().bottomHidden.value(); }

void SelfSelectViewModel::onFullscreen() {
  // A partly folded page goes to full screen, not back.
  const bool hidden = !isFullscreen();
  store().leftHidden = hidden;
  store().rightHidden = hidden;
  store().bottomHidden = hidden;
  _sender->postMessage({{QStringLiteral("message"), QStringLiteral("FULLSCREEN")},
                        {QStringLiteral("route"), QStringLiteral("fund/desk_detail")},
                        {QStringLiteral("fullscreen"), isFullscreen() ? QStringLiteral("1") : QStringLiteral("0")}});
  (void)config::statistic::SelfSelectTabEvent::clickKlineFullScreen().report();
}

Json SelfSelectViewModel::onBottomVisibleChange(const Json& params) {
  const Json* first = params.is_array() && !params.empty() ? &params.front() : nullptr;
  if (first && first->is_boolean()) store().bottomHidden = first->get<bool>();
  return Json();
}

void SelfSelectViewModel::listenMainTabChange() {
  _barKeys.cancel();
  _barKeys = main_layout::MainLayoutNavigator::shared().barKeySubject().stream().listen([](const QString& key) {
    if (key == kBarKey) async::spawn(providers::RefreshManager::shared().refresh());
  });
}

void SelfSelectViewModel::dispose() {
  _barKeys.cancel();
  view_model::ViewModelNotifier::dispose();
}

}  // namespace qorvi::module::quotes
