// The bottom bar's state: which market row is fixed (or automatic rotation),
// and whether a K-line pop-up is open. Not saved: every start rotates.
#pragma once

#include "app_core/view_model/view_model_notifier.h"
#include "streams/replay_latest_subject.h"

#include <QString>

namespace qorvi::module::main {

enum class MarketArea { cn, hk, us };

[[nodiscard]] QString marketAreaName(MarketArea area);

class BottomBarViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  explicit BottomBarViewModel(QObject* parent = nullptr);

  [[nodiscard]] MarketArea area() const { return _area; }
  [[nodiscard]] bool autoScroll() const { return _autoScroll; }
  // The row of `area` in the rotation column (hk, cn, us, hk).
  [[nodiscard]] int currentAreaIndex() const;

  void setAutoScroll();
  void onTap(MarketArea area);
  // A market chosen in the menu, or automatic rotation (none); reported.
  void onTapArea(std::optional<MarketArea> area);

  // Whether a K-line pop-up is open; replays its latest value.
  [[nodiscard]] streams::ReplayLatestSubject<bool>& klinePopupShown() { return _klinePopupShown; }

private:
  MarketArea _area = MarketArea::cn;
  bool _autoScroll = true;
  streams::ReplayLatestSubject<bool> _klinePopupShown{false};
};

}  // namespace qorvi::module::main
