// The IPO centre block's three counts of Hong Kong IPOs: open for
// subscription, awaiting listing and listing today. The three sources are
// asked together; a failed one keeps its count (0 at first).
#pragma once

#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <array>

namespace qorvi::module::main {

enum class HKIpoPart { subscribable, awaitingListing, listingToday };

inline constexpr std::array<HKIpoPart, 3> kHKIpoParts = {HKIpoPart::subscribable, HKIpoPart::awaitingListing,
                                                          HKIpoPart::listingToday};

// The IPO centre window's tab a part opens (1, 2, 3).
[[nodiscard]] int hkIpoPartTab(HKIpoPart part);
// The description reported with a click on a part ("可认购", "待上市", "今日上市").
[[nodiscard]] QString hkIpoPartEvent(HKIpoPart part);
// A count as shown: above 99 as "99+".
[[nodiscard]] QString hkIpoCountText(int count);

class HKIpoCenterViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  // Starts the first fetch.
  HKIpoCenterViewModel();

  view_model::ValueState<int> subscribable = state(0);
  view_model::ValueState<int> awaitingListing = state(0);
  view_model::ValueState<int> listingToday = state(0);

  [[nodiscard]] int count(HKIpoPart part) const;

  // Asks the three sources together and waits for all of them.
  QCoro::Task<void> fetchIpoInfo();
  // A new fetch, then the click report.
  QCoro::Task<void> refresh();

private:
  async::Generation _loads;
};

}  // namespace qorvi::module::main
