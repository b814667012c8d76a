#include "app/widgets/quote/raw_subscribe.h"

#include <QPointer>

namespace qorvi::ui {

namespace {

QSet<quote::Subscriber> subscriberSet(const std::vector<quote::Subscriber>& subscriptions) {
  return QSet<quote::Subscriber>(subscriptions.begin(), subscriptions.end());
}

}  // namespace

RawSubscribe::RawSubscribe(QWidget* child, Params params, QWidget* parent)
    : SingleChildHost(child, parent),
      _params(std::make_shared<const Params>(std::move(params))),
      _set(subscriberSet(_params->subscriptions)),
      _registration(callbacks()) {
  apply(true);
}

RawSubscribe::~RawSubscribe() = default;

QuoteRegistration::Callbacks RawSubscribe::callbacks() {
  QPointer<RawSubscribe> self = this;
  QuoteRegistration::Callbacks c;
  c.onPush = [self](const quote::Dispatcher& d) {
    if (!self) return;
    const std::shared_ptr<const Params> p = self->_params;
    if (p->isSubscribed && p->onChanged) p->onChanged(d);
  };
  c.shouldSubscribeOnConnected = [self]() -> std::optional<bool> { return self && self->_params->isSubscribed; };
  return c;
}

void RawSubscribe::setParams(Params params) {
  QSet<quote::Subscriber> next = subscriberSet(params.subscriptions);
  const bool inputsChanged = next != _set;
  _set = std::move(next);
  _params = std::make_shared<const Params>(std::move(params));
  apply(inputsChanged);
}

void RawSubscribe::apply(bool inputsChanged) {
  if (!_params->isSubscribed || _set.isEmpty()) {
    _registration.drain();
    return;
  }
  if (_registration.isHeld() && !inputsChanged) return;
  // Repeats go once.
  std::vector<quote::Subscriber> list;
  QSet<quote::Subscriber> seen;
  for (const quote::Subscriber& s : _params->subscriptions) {
    if (seen.contains(s)) continue;
    seen.insert(s);
    list.push_back(s);
  }
  _registration.hold(std::move(list));
}

}  // namespace qorvi::ui
