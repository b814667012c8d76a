// The state of one calling-code list: the regions with their group starts
// marked, the group tags, the current region and the search. The search text
// and focus come from the page; the match keys are worked out once here.
#pragma once

#include "app/module/utils/region/region_matcher.h"
#include "app/providers/models/nation_code.h"
#include "app_core/view_model/store.h"
#include "app_core/view_model/view_model_notifier.h"
#include "clock/clock.h"
#include "clock/timer.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace qorvi::module {

class RegionSelectStore final : public view_model::Store {
public:
  view_model::ValueState<QStringList> tags = state<QStringList>();
  view_model::ValueState<QList<providers::NationCodeListElement>> regions =
      state<QList<providers::NationCodeListElement>>();
};

class RegionSelectViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kFocusSettle{200};

  RegionSelectViewModel(providers::NationCodeListElement currentRegion,
                        QList<providers::NationCodeListElement> regions, QStringList tags,
                        clock::Clock& clock = clock::defaultClock());

  // Marks every entry whose tag differs from the one before it (a missing
  // tag counts as ""); the first entry always opens a group.
  [[nodiscard]] RegionSelectStore& store() const {
    return static_cast<RegionSelectStore&>(ViewModelNotifier::store());
  }

  static void setShowSuspensionStatus(QList<providers::NationCodeListElement>& regions);

  // Nothing to wire in this toolkit: the page reports the search field's
  // text and focus through the two calls below.
  void initState() {}
  // The search field's text changed.
  void searchTextChanged(const QString& text);
  // The search field gained or lost focus; the search state follows 200 ms later.
  void searchFocusChanged(bool focused);

  void doSearch(const QString& query);
  // Empties the search field (the page's listener then ends the search).
  void clearSearch();
  // The first region with the current region's code; 0 when none.
  [[nodiscard]] int targetScrollIndex() const;

  [[nodiscard]] const providers::NationCodeListElement& currentRegion() const { return _currentRegion; }
  [[nodiscard]] const QString& query() const { return _query; }
  [[nodiscard]] bool isSearching() const { return _isSearching; }
  // Indices into the store's regions.
  [[nodiscard]] const std::vector<int>& results() const { return _results; }
  [[nodiscard]] const RegionMatcher& matcher() const { return _matcher; }

Q_SIGNALS:
  // The page empties its field.
  void clearSearchRequested();

private:
  void recomputeSearching();

  providers::NationCodeListElement _currentRegion;
  clock::Clock& _clock;
  RegionMatcher _matcher;
  QString _searchText;
  bool _focused = false;
  QString _query;
  bool _isSearching = false;
  std::vector<int> _results;
  clock::Timer _focusTimer;
};

}  // namespace qorvi::module
