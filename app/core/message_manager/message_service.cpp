#include "app/core/message_manager/message_service.h"

#include "app/core/message_manager/mqtt_channel.h"
#include "async/spawn.h"

namespace qorvi::core {

MessageCallback makeMessageCallback(std::function<void(const QString& text)> fn) {
  return std::make_shared<const std::function<void(const QString&)>>(std::move(fn));
}

void TopicHandler::dispose() {
  if (!_callback) {
    return;
  }
  MessageCallback callback = std::move(_callback);
  _callback = nullptr;
  MessageService::instance().removeSubscriber(_topic, callback);
}

MessageService& MessageService::instance() {
  static MessageService service;
  return service;
}

MessageService::SameTopicSubscribers* MessageService::find(const QString& topic) {
  for (auto& [t, s] : _topics) {
    if (t == topic) {
      return &s;
    }
  }
  return nullptr;
}

bool MessageService::hasTopic(const QString& topic) const {
  return const_cast<MessageService*>(this)->find(topic) != nullptr;
}

int MessageService::callbackCount(const QString& topic) const {
  const SameTopicSubscribers* s = const_cast<MessageService*>(this)->find(topic);
  return s ? static_cast<int>(s->callbacks->size()) : 0;
}

std::shared_ptr<TopicSubscriber> MessageService::topicSubscriber(const QString& topic) const {
  const SameTopicSubscribers* s = const_cast<MessageService*>(this)->find(topic);
  return s ? s->msgTopic : nullptr;
}

void MessageService::setUserInfo(const QString& user, const QString& password) {
  if (_password == password) {
    return;
  }
  _password = password;
  MqttChannel::close();
  // Not connected (still connecting, waiting to retry, refused): replaced all the same.
  MqttChannel::discard();
  MqttChannel* channel = MqttChannel::instance();
  if (!channel) {
    return;
  }
  async::spawn([](MqttChannel* c, QString u, QString p) -> QCoro::Task<void> {
    (void)co_await c->connect(std::move(u), std::move(p));
  }(channel, user, password));
  for (const auto& [topic, s] : _topics) {
    channel->subscribe(s.msgTopic);
  }
}

void MessageService::clearUserInfo() {
  _password.reset();
  MqttChannel::close();
  MqttChannel::discard();
}

TopicHandler MessageService::addSubscriber(const QString& topic, MessageCallback callback) {
  SameTopicSubscribers* group = find(topic);
  if (!group) {
    SameTopicSubscribers fresh;
    fresh.callbacks = std::make_shared<QList<MessageCallback>>();
    fresh.msgTopic = std::make_shared<TopicSubscriber>();
    fresh.msgTopic->topic = topic;
    fresh.msgTopic->qos = 2;
    // Called with a snapshot: a callback may dispose itself or another.
    fresh.msgTopic->handler = [weak = std::weak_ptr(fresh.callbacks)](const QString& text) {
      const auto callbacks = weak.lock();
      if (!callbacks) {
        return;
      }
      const QList<MessageCallback> snapshot = *callbacks;
      for (const MessageCallback& cb : snapshot) {
        if (callbacks->contains(cb)) {
          (*cb)(text);
        }
      }
    };
    _topics.append({topic, fresh});
    group = &_topics.last().second;
    if (MqttChannel* channel = MqttChannel::instance()) {
      channel->subscribe(group->msgTopic);
    }
  }
  if (callback && !group->callbacks->contains(callback)) {
    group->callbacks->append(callback);
  }
  return TopicHandler(topic, std::move(callback));
}

void MessageService::removeSubscriber(const QString& topic, const MessageCallback& callback) {
  for (qsizetype i = 0; i < _topics.size(); ++i) {
    if (_topics[i].first != topic) {
      continue;
    }
    SameTopicSubscribers& group = _topics[i].second;
    group.callbacks->removeAll(callback);
    if (group.callbacks->isEmpty()) {
      if (MqttChannel* channel = MqttChannel::current()) {
        channel->unsubscribe(group.msgTopic);
      }
      _topics.removeAt(i);
    }
    return;
  }
}

void MessageService::resetForTesting() {
  _topics.clear();
  _password.reset();
}

}  // namespace qorvi::core
