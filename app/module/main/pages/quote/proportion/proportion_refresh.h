// The refresh actions of the industry and concept pages' buttons and
// containers: a group's reload, awaited, then one BMP quote use of the
// market (reported only for a market whose level is BMP).
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/providers/refresh/refresh_listener.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace qorvi::module::main::proportion_refresh {

// Every group at once; completes when all have.
QCoro::Task<void> refreshGroups(QStringList groups);
QCoro::Task<void> refreshGroupThenReportBMP(QString group, core::MarketType market);
// One BMP quote use, not awaited.
void reportBMP(core::MarketType market);

// A container's refresh action: the view model's own refresh while it lives.
template <class Model>
[[nodiscard]] providers::RefreshListener::Callback refreshOf(QPointer<Model> model) {
  return [model]() -> QCoro::Task<void> {
    if (!model) co_return;
    QCoro::Task<void> t = model->refresh();
    co_await std::move(t);
  };
}

}  // namespace qorvi::module::main::proportion_refresh
