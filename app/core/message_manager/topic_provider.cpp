#include "app/core/message_manager/topic_provider.h"

#include "app/core/message_manager/topic_selector.h"

namespace qorvi::core {

using app_core::QORVLog;

TopicProviderBase::TopicProviderBase(QString prefix, QObject* parent)
    : state::ChangeNotifier(parent), _prefix(std::move(prefix)) {}

TopicProviderBase::~TopicProviderBase() {
  for (TopicHandler& h : _handlers) {
    h.dispose();
  }
}

void TopicProviderBase::addCustomer(TopicSelectorCore* state) {
  const QString topic = state->fullTopic();
  if (!_handlers.contains(topic)) {
    QPointer<TopicProviderBase> self(this);
    _handlers.insert(topic, MessageService::instance().addSubscriber(topic, [self, topic](const QString& text) {
      if (self) {
        self->handleMessage(topic, text);
      }
    }));
  }
  QList<TopicSelectorCore*>& set = _customers[topic];
  if (!set.contains(state)) {
    set.append(state);
  }
}

void TopicProviderBase::removeCustomer(TopicSelectorCore* state) {
  const QString topic = state->fullTopic();
  const auto it = _customers.find(topic);
  if (it == _customers.end()) {
    return;
  }
  it->removeAll(state);
  if (!it->isEmpty()) {
    return;
  }
  _customers.erase(it);
  if (auto h = _handlers.find(topic); h != _handlers.end()) {
    TopicHandler handler = h.value();
    _handlers.erase(h);
    handler.dispose();
  }
}

bool TopicProviderBase::contains(const TopicSelectorCore* state) const {
  const auto it = _customers.constFind(state->fullTopic());
  return it != _customers.constEnd() && it->contains(const_cast<TopicSelectorCore*>(state));
}

void TopicProviderBase::handleMessage(const QString& topic, const QString& text) {
  ErrorGuard::instance().run([&] {
    try {
      receive(topic, text);
    } catch (const std::exception& e) {
      QORVLog::debug(QStringLiteral("format from string error: ") + QString::fromUtf8(e.what()));
    }
  });
}

}  // namespace qorvi::core
