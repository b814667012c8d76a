// Everything the IPO detail page of one new listing shows: the IPO as open to
// the current trade account, its offering details and calendar, the company
// profile, the prospectus address and the follow state. The grey-market page
// and the asset detail's IPO tab use it too, with a symbol and no item.
//
// loadData starts the five requests together. Each kind of request has its
// own generation: when loads overlap (an IPO status change during a load),
// only the latest request of a kind writes its value, so an older answer that
// arrives late never overwrites a newer one.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "app/quote/http/quote_request.h"
#include "app/quote/ipo/available_item.h"
#include "app/quote/ipo/company_profile.h"
#include "app/quote/ipo/ipo_stock_base_info.h"
#include "app/quote/ipo/offering_details.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"
#include "streams/event_bus.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace qorvi::module::ipo {

class IPODetailStore final : public view_model::Store {
public:
  view_model::ValueState<std::optional<quote::ipo::OfferingDetails>> offeringDetails =
      state<std::optional<quote::ipo::OfferingDetails>>();
  view_model::ValueState<std::optional<quote::ipo::CompanyProfileBean>> companyProfile =
      state<std::optional<quote::ipo::CompanyProfileBean>>();
  view_model::ValueState<bool> isFollow = state(false);
  view_model::ValueState<std::optional<QString>> noticeUrl = state<std::optional<QString>>();
  view_model::ValueState<std::optional<quote::ipo::AvailableItem>> availableItem =
      state<std::optional<quote::ipo::AvailableItem>>();
};

// Where the five answers come from; remote() is the broker, the IPO data
// service, the basic quotes and the engine's watchlist.
struct IpoDetailSource {
  std::function<QCoro::Task<core::Result<quote::ipo::IPOList, core::CError>>(
      std::optional<QString> accountNo, QString stockCode, std::optional<QString> tradeSession)>
      ipoBaseInfo;
  std::function<QCoro::Task<quote::QuoteResult<std::vector<quote::ipo::IpoStockBaseInfo>>>(QStringList symbols)>
      stockBaseInfo;
  std::function<QCoro::Task<quote::QuoteResult<quote::ipo::OfferingDetails>>(QString code, QString name)>
      offeringDetail;
  std::function<QCoro::Task<quote::QuoteResult<quote::ipo::CompanyProfileBean>>(QString code)> companyProfile;
  std::function<QCoro::Task<quote::QuoteResult<std::optional<QString>>>(QString code)> noticeUrl;
  // False on any failure, and while the engine has no watchlist.
  std::function<QCoro::Task<bool>(QString assetId)> isFollow;
  std::function<QCoro::Task<bool>(QWidget* context, QString assetId)> addWatchlist;
  std::function<QCoro::Task<bool>(QWidget* context, QString assetId)> removeWatchlist;

  [[nodiscard]] static IpoDetailSource remote();
};

class IPODetailViewModel final : public view_model::ViewModel<IPODetailStore> {
  Q_OBJECT

public:
  // Listens to the trade accounts from now on (onAccountLogin).
  explicit IPODetailViewModel(IpoDetailSource source = IpoDetailSource::remote());
  ~IPODetailViewModel() override;

  [[nodiscard]] const QString& assetId() const { return _assetId; }
  [[nodiscard]] const QString& stockName() const { return _stockName; }

  // Once, after the page's first frame: the asset id and the caller's item
  // (its name goes with the offering-detail request), the status-change
  // subscription, then a load that nobody awaits.
  void initState(QString assetId, std::optional<quote::ipo::AvailableItem> item = std::nullopt);
  // The five requests at once; true only when all five reported true. Once
  // all have answered the asset id is announced as viewed.
  QCoro::Task<bool> loadData();

  QCoro::Task<bool> requestIpoInfo();
  QCoro::Task<bool> requestOfferingDetail();
  QCoro::Task<bool> requestCompanyProfile();
  QCoro::Task<bool> requestIsFollow();
  QCoro::Task<bool> requestNoticeUrl();

  // Adds the asset to the watchlist or removes it; the follow state changes
  // only when the watchlist answers true.
  QCoro::Task<void> changeFollow(QWidget* context);

  // A trade login or logout: everything that depends on it rebuilds; nothing reloads.
  void onAccountLogin();

  // The status subscription, the account listener, then the notifier.
  void dispose();

  // Loads started so far (tests).
  [[nodiscard]] int loadCount() const { return _loads; }

private:
  IpoDetailSource _source;
  QString _assetId;
  QString _stockName;
  async::Generation _ipoInfoGeneration;
  async::Generation _offeringGeneration;
  async::Generation _profileGeneration;
  async::Generation _followGeneration;
  async::Generation _noticeGeneration;
  QMetaObject::Connection _accountListener;
  std::optional<streams::Subscription> _statusSubscription;
  bool _followBusy = false;
  int _loads = 0;
};

}  // namespace qorvi::module::ipo
