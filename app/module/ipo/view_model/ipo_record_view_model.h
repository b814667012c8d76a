// The records list of the current trade account: loads on start, on every
// change of the accounts, on every IPO status change and on a retry. Loads
// are ordered by one generation, and an answer applies only while its load
// is the newest and its account is still the current one. The names of the
// securities follow the list in a second step.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "app/module/ipo/models/ipo_record_item.h"
#include "app/module/utils/base/load_status_view.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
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

namespace qorvi::module::ipo {

using finance::LoadStatus;

class IpoRecordStore final : public view_model::Store {
public:
  view_model::ValueState<std::vector<IpoRecordItem>> records = state<std::vector<IpoRecordItem>>();
  view_model::ValueState<LoadStatus> loadStatus = state(LoadStatus::loading);
};

// Where the records and the names come from; the defaults are the broker's
// records request and the basic quotes.
struct IpoRecordSource {
  std::function<QCoro::Task<core::Result<std::vector<IpoRecordItem>, core::CError>>(QString accountNo,
                                                                                     std::optional<QString> session)>
      records;
  std::function<QCoro::Task<quote::QuoteModels>(QStringList symbols)> basicQuotes;

  [[nodiscard]] static IpoRecordSource broker();
};

class IpoRecordViewModel final : public view_model::ViewModel<IpoRecordStore> {
  Q_OBJECT

public:
  explicit IpoRecordViewModel(IpoRecordSource source = IpoRecordSource::broker());
  ~IpoRecordViewModel() override;

  [[nodiscard]] const std::vector<IpoRecordItem>& records() const { return store().records.value(); }
  [[nodiscard]] LoadStatus loadStatus() const { return store().loadStatus.value(); }

  // The account listener, the status-change subscription, then a load.
  void initState();
  // Starts requestRecord; its outcome is in the store.
  void loadData();
  // True once the list and its names were stored by this load.
  QCoro::Task<bool> requestRecord();
  void dispose();

  // The account the shown list belongs to; empty before the first answer.
  [[nodiscard]] const QString& loadedAccountNo() const { return _loadedAccountNo; }

private:
  // Nothing could be loaded: the first load (or one for another account
  // than the list's) shows the failure view; a failed reload keeps the list.
  void loadFailed(const QString& accountNo);

  IpoRecordSource _source;
  async::Generation _generation;
  QString _loadedAccountNo;
  QMetaObject::Connection _accountListener;
  std::optional<streams::Subscription> _statusSubscription;
};

}  // namespace qorvi::module::ipo
