#include "app/module/utils/function/records/record_page.h"

#include "app_core/log/qorv_log.h"
#include "async/spawn.h"

#include <stdexcept>

namespace qorvi::module::function {

RecordPage readRecordPage(const Json& payload) {
  if (!payload.is_object()) throw std::runtime_error("the page is not a map");
  const auto current = payload.find("current");
  const auto pages = payload.find("pages");
  const auto list = payload.find("dataList");
  if (current == payload.end() || !current->is_number_integer()) throw std::runtime_error("current is not a number");
  if (pages == payload.end() || !pages->is_number_integer()) throw std::runtime_error("pages is not a number");
  if (list == payload.end() || !list->is_array()) throw std::runtime_error("dataList is not a list");
  return RecordPage{current->get<qint64>(), pages->get<qint64>(), *list};
}

void logShapeError(const QString& path, const std::exception& error) {
  app_core::QORVLog::debug(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(error.what())));
}

namespace {

std::optional<QString> strictText(const Json& record, const char* key) {
  const auto it = record.find(key);
  if (it == record.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw std::runtime_error(std::string(key) + " is not a text");
  return QString::fromStdString(it->get<std::string>());
}

}  // namespace

providers::RolloverInfo readRolloverRecord(const Json& record) {
  if (!record.is_object()) throw std::runtime_error("a record is not a map");
  providers::RolloverInfo r;
  r.accountNumber = strictText(record, "accountNumber");
  r.deliveryDate = strictText(record, "deliveryDate");
  if (const auto q = record.find("quantity"); q != record.end() && !q->is_null()) {
    if (!q->is_number_integer()) throw std::runtime_error("quantity is not a whole number");
    r.quantity = q->get<qint64>();
  }
  r.rolloverType = strictText(record, "rolloverType");
  r.status = strictText(record, "status");
  r.stockCode = strictText(record, "stockCode");
  r.stockName = strictText(record, "stockName");
  r.tradeDate = strictText(record, "tradeDate");
  r.marketCode = strictText(record, "marketCode");
  r.queryMarket = strictText(record, "queryMarket");
  return r;
}

providers::ListLoadStatus listStatusOf(core::ListLoadState state) {
  switch (state) {
    case core::ListLoadState::loading: return providers::ListLoadStatus::loading;
    case core::ListLoadState::noMoreData: return providers::ListLoadStatus::noMore;
    case core::ListLoadState::failed: return providers::ListLoadStatus::failed;
    case core::ListLoadState::idle:
    case core::ListLoadState::moreAvailable: break;
  }
  return providers::ListLoadStatus::canLoadMore;
}

void wireRecordListLoads(ui::GroupTableView::Inputs& in, QPointer<QObject> alive,
                         std::function<QCoro::Task<core::ListLoadState>(bool isReload)> load) {
  const auto run = [alive, load](bool isReload) -> QCoro::Task<providers::ListLoadStatus> {
    if (!alive) co_return providers::ListLoadStatus::failed;
    QCoro::Task<core::ListLoadState> asked = load(isReload);
    const core::ListLoadState state = co_await std::move(asked);
    co_return listStatusOf(state);
  };
  in.onRefresh = [run] { return run(true); };
  in.onLoadMore = [run] { return run(false); };
  in.onReload = [alive, load] {
    if (alive) async::spawn(load(true));
  };
}

}  // namespace qorvi::module::function
