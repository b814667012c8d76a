// The IPO centre's pull-to-refresh and load-more state as its view model
// keeps it. No screen shows a header or footer for it; the state is kept so
// that the outcome of every refresh and page load stays observable.
#pragma once

#include <optional>

namespace qorvi::module::ipo {

class IpoCenterRefreshController final {
public:
  void refreshCompleted();
  void refreshFailed();
  void loadComplete();
  void loadNoData();
  void resetNoData();
  void dispose();

  // The last refresh's report: true completed, false failed; none before the first.
  [[nodiscard]] std::optional<bool> lastRefresh() const { return _lastRefresh; }
  [[nodiscard]] bool noMoreData() const { return _noMoreData; }
  [[nodiscard]] int loadCompletions() const { return _loadCompletions; }
  [[nodiscard]] bool isDisposed() const { return _disposed; }

private:
  std::optional<bool> _lastRefresh;
  bool _noMoreData = false;
  int _loadCompletions = 0;
  bool _disposed = false;
};

}  // namespace qorvi::module::ipo
