// Where a market tab's overview and its industry and concept page meet: the
// overview's "查看全部" publishes the plate tab to open (0 industries, 1
// concepts) and the page follows it. The latest index is replayed, so a page
// built after the click still opens on the chosen tab. One per market tab,
// offered by the tab's container.
#pragma once

#include "app_core/view_model/view_model_notifier.h"
#include "streams/replay_latest_subject.h"

namespace qorvi::module::main {

class ProportionControllerViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  using view_model::ViewModelNotifier::ViewModelNotifier;

  void setCurrentTabIndex(int index) { _tabIndex.add(index); }
  [[nodiscard]] streams::Stream<int> tabIndexStream() const { return _tabIndex.stream(); }
  [[nodiscard]] std::optional<int> currentTabIndex() const { return _tabIndex.valueOrNull(); }

private:
  streams::ReplayLatestSubject<int> _tabIndex;
};

}  // namespace qorvi::module::main
