// The meeting point of the industry and concept page's two halves: the plate
// whose constituents the right half lists (replayed to a list made later) and
// the left panel's tab changes (not replayed: only a switch made while a
// plate table listens concerns it).
#pragma once

#include "app/quote/models/quote_model.h"
#include "app_core/view_model/view_model_notifier.h"
#include "streams/publish_subject.h"
#include "streams/replay_latest_subject.h"

namespace qorvi::module::main {

class ProportionListPageViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  // 0 industries, 1 concepts.
  static constexpr int kIndustryTab = 0;
  static constexpr int kConceptTab = 1;

  using view_model::ViewModelNotifier::ViewModelNotifier;

  void selectPlate(const quote::QuoteModelPtr& plate) {
    if (plate) _selectedPlate.add(plate);
  }
  void publishTabIndex(int index) { _tabIndexEvents.add(index); }

  [[nodiscard]] streams::Stream<quote::QuoteModelPtr> selectedPlate() const { return _selectedPlate.stream(); }
  [[nodiscard]] quote::QuoteModelPtr currentPlate() const { return _selectedPlate.valueOrNull().value_or(nullptr); }
  [[nodiscard]] streams::Stream<int> tabIndexEvents() const { return _tabIndexEvents.stream(); }

private:
  streams::ReplayLatestSubject<quote::QuoteModelPtr> _selectedPlate;
  streams::PublishSubject<int> _tabIndexEvents;
};

}  // namespace qorvi::module::main
