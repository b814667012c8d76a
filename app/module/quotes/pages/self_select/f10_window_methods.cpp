#include "app/module/quotes/pages/self_select/f10_window_methods.h"

#include "app/core/window/window_manager.h"
#include "app/module/utils/self_select/f10_window_method_group.h"

namespace qorvi::module::quotes {

namespace {

using self_select::F10WindowMethodGroup;

F10WindowMethods::Call& testCall() {
  static F10WindowMethods::Call call;
  return call;
}

}  // namespace

void F10WindowMethods::setCallForTesting(Call call) { testCall() = std::move(call); }

QCoro::Task<Json> F10WindowMethods::call(QString name, QString symbol) {
  window::WMethod method{std::move(name), F10WindowMethodGroup::kGroup, Json(symbol.toStdString())};
  if (testCall()) {
    QCoro::Task<Json> answered = testCall()(std::move(method));
    co_return co_await std::move(answered);
  }
  QCoro::Task<Json> answered = window::WindowManager::instance().invokeMethodUntilAnswered(std::move(method), window::kMainWindowId);
  co_return co_await std::move(answered);
}

QCoro::Task<Json> F10WindowMethods::getCapitalFlowSixty(QString symbol) {
  return call(F10WindowMethodGroup::kCapitalFlowSixty, std::move(symbol));
}
QCoro::Task<Json> F10WindowMethods::getIncoming(QString symbol) { return call(F10WindowMethodGroup::kIncoming, std::move(symbol)); }
QCoro::Task<Json> F10WindowMethods::getBalance(QString symbol) { return call(F10WindowMethodGroup::kBalance, std::move(symbol)); }
QCoro::Task<Json> F10WindowMethods::getCrash(QString symbol) { return call(F10WindowMethodGroup::kCrash, std::move(symbol)); }

}  // namespace qorvi::module::quotes
