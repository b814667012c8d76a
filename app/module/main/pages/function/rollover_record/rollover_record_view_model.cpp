#include "app/module/main/pages/function/rollover_record/rollover_record_view_model.h"

#include "app/core/utils/app_utils.h"
#include "app/module/utils/base/function_utils.h"
#include "app/module/utils/function/account_record_query.h"
#include "app/module/utils/function/records/record_page.h"
#include "app/module/utils/function/rollover_record.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/models/account.h"
#include "app/quote/models/quote_model.h"
#include "app/widgets/group_list/group_list_controller.h"
#include "app/widgets/loading/qorv_loading.h"
#include "async/spawn.h"
#include "clock/clock.h"

#include <exception>
#include <stdexcept>

namespace qorvi::module::main {

using core::ListLoadState;
using providers::RolloverInfo;

namespace {

QString codeOf(const QMap<QString, QString>& filters, const QString& key) {
  const QString value = filters.value(key);
  return value.isEmpty() ? QStringLiteral("ALL") : value;
}

// The signed-in trading account of the main window, as it shares it (its
// credentials stand as placeholders); none when there is none.
QCoro::Task<std::optional<providers::Account>> currentAccount() {
  QCoro::Task<Json> asking = function::callMainWindow(QStringLiteral("currentAccount"));
  const Json answer = co_await std::move(asking);
  if (!answer.is_object() || answer.empty()) co_return std::nullopt;
  providers::Account account = providers::Account::fromJson(answer);
  if (!account.isLogin()) co_return std::nullopt;
  co_return account;
}

}  // namespace

RolloverRecordViewModel::RolloverRecordViewModel() : _listTicket(_queries.next()) {
  const l10n::L10n texts = l10n::L10n::of(nullptr);
  filterTitles = {texts.trade_rollover_mark_title(), texts.trade_rollover_direction_title()};
}

RolloverRecordViewModel::~RolloverRecordViewModel() {
  // Not taken over by a list: it is ours.
  if (_scroll && !_scroll->isAttached()) delete _scroll.data();
}

ui::GroupListController* RolloverRecordViewModel::scrollController() {
  if (!_scroll) _scroll = new ui::GroupListController();
  return _scroll;
}

QString RolloverRecordViewModel::exportFileName() {
  return QStringLiteral("StockInOut_") + clock::defaultClock().nowUtc().toLocalTime().date().toString(Qt::ISODate);
}

QCoro::Task<ListLoadState> RolloverRecordViewModel::filterRequestData(bool isReload) {
  // A pull-up while a query runs would append to a list that query is about
  // to replace.
  if (!isReload && _running > 0) co_return store().loadStatus.value();
  const QPointer<RolloverRecordViewModel> self(this);
  store().loadStatus = ListLoadState::loading;
  QMap<QString, QString> filters{{QStringLiteral("market"), core::filterRequestCode(marketFilter)},
                                 {QStringLiteral("rolloverType"), core::filterRequestCode(directionFilter)}};
  QCoro::Task<std::optional<ListLoadState>> asked = query(std::move(filters), isReload);
  const std::optional<ListLoadState> outcome = co_await std::move(asked);
  if (!self) co_return ListLoadState::failed;
  if (!outcome) co_return store().loadStatus.value();
  store().loadStatus = *outcome;
  co_return *outcome;
}

QCoro::Task<ListLoadState> RolloverRecordViewModel::requestTradeRollovers(QMap<QString, QString> filters,
                                                                          bool isReload) {
  const QPointer<RolloverRecordViewModel> self(this);
  QCoro::Task<std::optional<ListLoadState>> asked = query(std::move(filters), isReload);
  const std::optional<ListLoadState> outcome = co_await std::move(asked);
  if (!self) co_return ListLoadState::failed;
  co_return outcome.value_or(queryStatus);
}

QCoro::Task<std::optional<ListLoadState>> RolloverRecordViewModel::query(QMap<QString, QString> filters,
                                                                        bool isReload) {
  const async::Generation::Ticket ticket = isReload ? (_listTicket = _queries.next()) : _listTicket;
  const QPointer<RolloverRecordViewModel> self(this);
  ++_running;
  struct Done {
    QPointer<RolloverRecordViewModel> model;
    ~Done() {
      if (model) --model->_running;
    }
  } done{self};

  QCoro::Task<std::optional<providers::Account>> asking = currentAccount();
  const std::optional<providers::Account> account = co_await std::move(asking);
  if (!self || !ticket.isCurrent()) co_return std::nullopt;
  if (!account) {
    queryStatus = ListLoadState::idle;
    co_return queryStatus;
  }
  queryStatus = ListLoadState::loading;
  const int pageNum = isReload ? 1 : _currentPage + 1;
  Json data{{"accountNumber", account->accountNo.toStdString()},
            {"market", codeOf(filters, QStringLiteral("market")).toStdString()},
            {"pageNum", pageNum},
            {"rolloverType", codeOf(filters, QStringLiteral("rolloverType")).toStdString()},
            {"tradeSession", account->tradeSession.value_or(QString()).toStdString()}};
  QCoro::Task<Json> sent = function::RolloverRecordMethods::fetchRolloverRecord(std::move(data));
  const Json answer = co_await std::move(sent);
  // Superseded: a newer query owns the list.
  if (!self || !ticket.isCurrent()) co_return std::nullopt;

  const bool success = answer.is_object() && answer.contains("realResult") && answer.value("isSuccess", Json()) == true;
  if (!success || answer["realResult"].is_null()) {
    queryStatus = ListLoadState::failed;
    co_return queryStatus;
  }
  std::vector<RolloverInfo> list = isReload ? std::vector<RolloverInfo>() : rolloverList;
  try {
    const function::RecordPage page = function::readRecordPage(answer["realResult"]);
    try {
      for (const Json& record : page.dataList) {
        if (!record.is_object()) throw std::runtime_error("a record is not a map");
        list.push_back(RolloverInfo::fromJson(record));
      }
    } catch (const std::exception&) {
      // The records read before the malformed one stay.
      rolloverList = std::move(list);
      store().rolloverRecords = rolloverList;
      throw;
    }
    rolloverList = std::move(list);
    _currentPage = int(page.current);
    queryStatus = page.current < page.pages ? ListLoadState::idle : ListLoadState::noMoreData;
    store().rolloverRecords = rolloverList;
  } catch (const std::exception& e) {
    function::logShapeError(function::RolloverRecordMethodGroup::kPath, e);
    queryStatus = ListLoadState::failed;
  }
  co_return queryStatus;
}

QCoro::Task<void> RolloverRecordViewModel::exportRollovers() {
  const QPointer<RolloverRecordViewModel> self(this);
  QCoro::Task<std::optional<providers::Account>> asking = currentAccount();
  const std::optional<providers::Account> account = co_await std::move(asking);
  if (!self) co_return;
  if (!account) {
    ui::QORVLoading::showToast(kNotLoggedIn);
    co_return;
  }
  Json filters{{"accountNumber", account->accountNo.toStdString()},
               {"market", core::filterRequestCode(marketFilter).toStdString()},
               {"rolloverType", core::filterRequestCode(directionFilter).toStdString()}};
  QCoro::Task<std::optional<QString>> choosing = AppUtils::savePath(exportFileName() + QStringLiteral(".xlsx"),
                                                                    QStringLiteral("xlsx"));
  const std::optional<QString> path = co_await std::move(choosing);
  if (!path || path->isEmpty()) co_return;  // cancelled: nothing to say
  ui::QORVLoading::show({.status = QString::fromUtf8(FunctionUtils::kDownloading)});
  QCoro::Task<bool> exporting = function::RolloverRecordMethods::exportRolloverRecord(std::move(filters), *path);
  const bool ok = co_await std::move(exporting);
  ui::QORVLoading::dismiss();
  if (ok) {
    ui::QORVLoading::showSuccess(QString::fromUtf8(AppUtils::kDownloadSucceeded));
  } else {
    ui::QORVLoading::showError(QString::fromUtf8(AppUtils::kDownloadFailed));
  }
}

QCoro::Task<Json> RolloverRecordViewModel::getStockNameInQuoteModel(QString symbol) {
  QCoro::Task<Json> asking = function::callMainWindow(QStringLiteral("quoteModel"), json::str(symbol));
  co_return co_await std::move(asking);
}

std::optional<QString> RolloverRecordViewModel::displayName(const QString& symbol, QWidget* context) {
  if (symbol.isEmpty()) return std::nullopt;
  const auto found = _names.constFind(symbol);
  if (found != _names.constEnd()) return *found;
  _names.insert(symbol, std::nullopt);
  async::spawn(lookUpName(symbol, context));
  return std::nullopt;
}

QCoro::Task<void> RolloverRecordViewModel::lookUpName(QString symbol, QPointer<QWidget> context) {
  const QPointer<RolloverRecordViewModel> self(this);
  QString name = QStringLiteral("--");
  try {
    QCoro::Task<Json> asking = getStockNameInQuoteModel(symbol);
    const Json answer = co_await std::move(asking);
    if (!self) co_return;
    if (const std::optional<quote::QuoteModel> model = quote::QuoteModel::fromJson(answer)) {
      name = quotes::QuoteModelExt::getDisplayName(*model, context, false);
    }
  } catch (const std::exception&) {
    if (!self) co_return;
  }
  _names.insert(symbol, name);
  if (_onNameFound) _onNameFound();
}

}  // namespace qorvi::module::main
