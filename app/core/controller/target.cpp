#include "app/core/controller/target.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/interceptor_manager.h"

namespace qorvi::controller {

ExtData::ExtData(std::initializer_list<std::pair<QString, QVariant>> values) {
  for (const auto& [key, value] : values) {
    _values.insert(key, value);
  }
}

std::optional<QString> ExtData::description() const {
  const QVariant v = _values.value(kDescription);
  if (v.metaType() != QMetaType::fromType<QString>()) {
    return std::nullopt;
  }
  return v.toString();
}

void ExtData::setDescription(std::optional<QString> description) {
  // Stored also when absent: the key is there, its value null.
  _values.insert(kDescription, description ? QVariant(*description) : QVariant());
}

std::optional<QList<AccessType>> ExtData::accesses() const {
  const QVariant v = _values.value(kAccesses);
  if (v.metaType() != QMetaType::fromType<QList<AccessType>>()) {
    return std::nullopt;
  }
  return v.value<QList<AccessType>>();
}

void ExtData::setAccesses(QList<AccessType> accesses) { _values.insert(kAccesses, QVariant::fromValue(accesses)); }

std::optional<int> ExtData::rotate() const {
  const QVariant v = _values.value(kRotate);
  if (v.metaType() != QMetaType::fromType<int>()) {
    return std::nullopt;
  }
  return v.toInt();
}

void ExtData::setRotate(int rotate) { _values.insert(kRotate, rotate); }

bool ExtData::isDevelopment() const {
  const QVariant v = _values.value(kDevelopment);
  return v.metaType() == QMetaType::fromType<bool>() && v.toBool();
}

void ExtData::setDevelopment(bool development) { _values.insert(kDevelopment, development); }

QCoro::Task<bool> Target::intercept() const {
  AppController* controller = AppController::instance();
  if (controller == nullptr) {
    co_return false;
  }
  // The interceptors hold the target across their waits.
  std::shared_ptr<const Target> self = shared_from_this();
  QCoro::Task<bool> stopped = controller->interceptorManager().intercept(std::move(self));
  co_return co_await std::move(stopped);
}

}  // namespace qorvi::controller
