#include "live_data/live_data.h"

#include "live_data/base_live_view_model.h"
#include "live_data/live_data_manager.h"
#include "live_data/live_zone.h"

#include <QUuid>
#include <algorithm>
#include <boost/core/demangle.hpp>
#include <charconv>
#include <cmath>

namespace qorvi::live_data {

namespace detail {

QString realText(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  QString text = QString::fromLatin1(buffer, static_cast<qsizetype>(end - buffer));
  // A whole real keeps its point: 1.0 is not the integer 1.
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
  return text;
}

QString typeText(const std::type_info& type) { return QString::fromStdString(boost::core::demangle(type.name())); }

}  // namespace detail

LiveDataBase::LiveDataBase() : _id(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  if (LiveDataManager* manager = liveDataManager4ThisVM()) manager->addLiveData(this);
}

LiveDataBase::~LiveDataBase() {
  if (_owner) _owner->unbind(this);
  if (_manager) _manager->forget(this);
}

std::function<void()> LiveDataBase::addListener(ListenerRef listener) {
  const Listener* key = listener.get();
  _listeners->push_back(std::move(listener));
  return [weak = std::weak_ptr<Listeners>(_listeners), key] {
    if (auto list = weak.lock()) {
      const auto it = std::find_if(list->begin(), list->end(), [key](const ListenerRef& l) { return l.get() == key; });
      if (it != list->end()) list->erase(it);
    }
  };
}

void LiveDataBase::removeListener(const Listener* listener) {
  const auto it =
      std::find_if(_listeners->begin(), _listeners->end(), [listener](const ListenerRef& l) { return l.get() == listener; });
  if (it != _listeners->end()) _listeners->erase(it);
}

bool LiveDataBase::containsListener(const Listener* listener) const {
  return std::any_of(_listeners->begin(), _listeners->end(), [listener](const ListenerRef& l) { return l.get() == listener; });
}

void LiveDataBase::dispose() {
  if (_disposed) return;
  _disposed = true;
  closeStream();
}

void LiveDataBase::setOwner(BaseLiveViewModel* viewModel) {
  if (_owner == viewModel) return;
  if (_owner) _owner->unbind(this);
  _owner = viewModel;
  if (viewModel) viewModel->bind(this);
}

void LiveDataBase::reportRead() const {
  if (_owner && inLiveScope()) _owner->read(const_cast<LiveDataBase&>(*this));
}

void LiveDataBase::notifyListeners() {
  const auto list = _listeners;  // the list outlives a listener that destroys this value
  const std::size_t count = list->size();
  for (std::size_t i = 0; i < count; ++i) {
    const ListenerRef listener = (*list)[i];  // survives its own removal
    (*listener)();
    if (list->size() != count) throw ConcurrentModificationError();
  }
}

}  // namespace qorvi::live_data
