// The subscription form of one IPO for the current trade account: loads the
// account's limits, marks which quantities may be chosen for cash and for
// margin, splits them into the two pool groups and computes the chosen
// subscription in exact decimals.
//
// Loads are numbered by one generation: an answer is applied only when it
// belongs to the latest load and its account is still the current one, so a
// slow answer for an account the client left never shows or computes.
#pragma once

#include "app/module/ipo/view_model/ipo_offer_store.h"
#include "app/quote/ipo/available_item.h"
#include "app/quote/ipo/ipo_stock_base_info.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QString>
#include <functional>
#include <optional>

namespace qorvi::module::ipo {

// Pool split: a quantity below this price × quantity is group A.
inline constexpr double kGroupBThreshold = 5'000'000.0;

class IpoOfferViewModel final : public view_model::ViewModel<IpoOfferStore> {
  Q_OBJECT

public:
  IpoOfferViewModel();
  ~IpoOfferViewModel() override;

  [[nodiscard]] const QString& stockCode() const { return _stockCode; }
  [[nodiscard]] const quote::ipo::AvailableItem& availableItem() const { return _availableItem; }

  // Keeps both (once), listens to the account manager and loads.
  void initState(QString stockCode, quote::ipo::AvailableItem availableItem);
  // Starts a load; its outcome is not awaited.
  void loadData();
  // True when an apply detail was stored for the current account.
  QCoro::Task<bool> requestApplyDetail();
  void selectShareBoundsItem(std::optional<ShareBoundsItem> item);
  void onAccountChange();
  // None counts as CASH; the first quantity is chosen again, selectable or not.
  void changeOfferingType(std::optional<OfferType> type);
  void dispose();

  // A quantity is chosen, its flag for the way is set and its cost is known.
  [[nodiscard]] bool canGoNext() const;
  // The principal is above the HKD balance: compared as exact decimals of
  // their shortest texts, so equal amounts never warn.
  [[nodiscard]] bool principalExceedsBalance() const;

  // Applies an answer as a load does (benches, screen tests): detail stored,
  // flags set, groups split, first item chosen.
  void applyDetail(IpoApplyDetail detail, QString accountNo);
  // Marks the quantities in place by the walk over highmark.
  static void markSelectable(std::vector<ShareBoundsItem>& items);
  // Index of the last item below the split, -1 when none is.
  [[nodiscard]] static int lastGroupAIndex(const std::vector<ShareBoundsItem>& items);
  // The offering info of a choice; pure. `financingDays` none: a margin cost
  // cannot be known.
  [[nodiscard]] static IpoOfferingInfo computeOfferingInfo(const std::optional<IpoApplyDetail>& detail,
                                                           const std::optional<ShareBoundsItem>& item, OfferType way,
                                                           std::optional<qint64> financingDays,
                                                           const QString& accountNo);
  [[nodiscard]] static IpoOfferingInfo computeOfferingInfo(const std::optional<IpoApplyDetail>& detail,
                                                           const std::optional<ShareBoundsItem>& item, OfferType way,
                                                           const quote::ipo::AvailableItem& availableItem,
                                                           const QString& accountNo) {
    return computeOfferingInfo(detail, item, way, financingDays(availableItem), accountNo);
  }
  // The first base info's name replaces the detail's, unless it is empty.
  static void takeBaseInfoName(IpoApplyDetail& detail, const std::vector<quote::ipo::IpoStockBaseInfo>& infos);
  // Whole days from payment to allotment (truncated); none without both dates.
  [[nodiscard]] static std::optional<qint64> financingDays(const quote::ipo::AvailableItem& availableItem);

  // The account number of the stored detail's load.
  [[nodiscard]] const QString& loadedAccountNo() const { return _loadedAccountNo; }

private:
  void clearForAccount();

  QString _stockCode;
  quote::ipo::AvailableItem _availableItem;
  // Read once: the item's dates do not change.
  std::optional<qint64> _financingDays;
  bool _started = false;
  QString _loadedAccountNo;
  QMetaObject::Connection _accountListener;
  async::Generation _loads;
};

}  // namespace qorvi::module::ipo
