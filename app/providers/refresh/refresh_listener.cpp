#include "app/providers/refresh/refresh_listener.h"

#include "app/providers/refresh/refresh_manager.h"

#include <QUuid>
#include <exception>

namespace qorvi::providers {

namespace {

QCoro::Task<void> failed(std::exception_ptr error) {
  std::rethrow_exception(error);
  co_return;
}

QCoro::Task<void> nothing() { co_return; }

}  // namespace

std::shared_ptr<RefreshListener> RefreshListener::create(Callback callback, std::optional<QString> group) {
  return std::make_shared<RefreshListener>(Private{}, std::move(callback), std::move(group));
}

// Nothing reads the tag's form; a random UUID is as unique as a time-based one.
RefreshListener::RefreshListener(Private, Callback callback, std::optional<QString> group)
    : _callback(std::move(callback)), _group(std::move(group)), _tag(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

QCoro::Task<void> RefreshListener::run() const {
  if (!_callback) return nothing();
  try {
    return _callback();
  } catch (...) {
    return failed(std::current_exception());
  }
}

void RefreshListener::register_() { RefreshManager::shared().register_(shared_from_this()); }

bool RefreshListener::unRegister() { return RefreshManager::shared().unregister(*this); }

}  // namespace qorvi::providers
