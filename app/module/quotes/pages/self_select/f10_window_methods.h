// What the company-data window's tabs ask the main window for: the main
// window's "f10" group (F10WindowMethodGroup) loads it and answers.
#pragma once

#include "app/core/window/w_method.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

namespace qorvi::module::quotes {

class F10WindowMethods final {
public:
  F10WindowMethods() = delete;

  // A list of capital-flow row maps, or null when the load failed.
  static QCoro::Task<Json> getCapitalFlowSixty(QString symbol);
  // {"status": bool, "data": [...]} of the three statements.
  static QCoro::Task<Json> getIncoming(QString symbol);
  static QCoro::Task<Json> getBalance(QString symbol);
  static QCoro::Task<Json> getCrash(QString symbol);

  // Where the calls go: the main window (id 0) unless a test answers them
  // in its own engine; an empty function restores the main window.
  using Call = std::function<QCoro::Task<Json>(window::WMethod method)>;
  static void setCallForTesting(Call call);

private:
  static QCoro::Task<Json> call(QString name, QString symbol);
};

}  // namespace qorvi::module::quotes
