// One page of a paged record list of the trading API ({"current", "pages",
// "dataList"}) and the strict reading of a rollover record: the statement
// and rollover lists of the trade tab and of the function centre's windows
// read their answers alike.
#pragma once

#include "app/core/enums/list_load_state.h"
#include "app/providers/list_load_status.h"
#include "app/providers/trade_models/statement_records.h"
#include "app/widgets/group_list/group_table_view.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>
#include <exception>

namespace qorvi::module::function {

struct RecordPage {
  qint64 current = 0;
  qint64 pages = 0;
  Json dataList = Json::array();
};

// The page of `payload`; throws when it has another shape (a missing or
// non-integer "current" or "pages", a "dataList" that is no list).
[[nodiscard]] RecordPage readRecordPage(const Json& payload);

void logShapeError(const QString& path, const std::exception& error);

// Every text a text or null, "quantity" a whole number or null; anything
// else throws.
[[nodiscard]] providers::RolloverInfo readRolloverRecord(const Json& record);

// What a record list's indicators make of a query's outcome: idle and more
// available leave more to load.
[[nodiscard]] providers::ListLoadStatus listStatusOf(core::ListLoadState state);

// Fills the list's pull-down refresh, pull-up load and retry with `load`
// (true: a reload), which the list may call after its owner is gone only
// while `alive` holds.
void wireRecordListLoads(ui::GroupTableView::Inputs& in, QPointer<QObject> alive,
                         std::function<QCoro::Task<core::ListLoadState>(bool isReload)> load);

}  // namespace qorvi::module::function
