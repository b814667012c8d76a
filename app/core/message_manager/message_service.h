// The listener registry of the push topics: any number of callbacks per topic,
// one channel subscription per topic, and the channel's credentials.
//
// A callback's identity is its shared object, compared by address (a
// std::function has none): adding the same MessageCallback twice to a topic
// keeps one entry and gives two handles, and disposing either removes it.
#pragma once

#include "app/core/message_manager/topic_subscriber.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::core {

using MessageCallback = std::shared_ptr<const std::function<void(const QString& text)>>;

// Wraps a function as a callback with an identity of its own.
[[nodiscard]] MessageCallback makeMessageCallback(std::function<void(const QString& text)> fn);

// What addSubscriber hands back. dispose() removes exactly its callback from
// its topic; it is idempotent and safe on a default-made handle.
class TopicHandler final {
public:
  TopicHandler() = default;
  TopicHandler(QString topic, MessageCallback callback) : _topic(std::move(topic)), _callback(std::move(callback)) {}

  [[nodiscard]] const QString& topic() const { return _topic; }
  [[nodiscard]] const MessageCallback& callback() const { return _callback; }
  [[nodiscard]] bool isSet() const { return _callback != nullptr; }
  void dispose();

private:
  QString _topic;
  MessageCallback _callback;
};

class MessageService final {
public:
  // The registry of this engine, made on first use.
  [[nodiscard]] static MessageService& instance();

  // A password equal to the last one applied changes nothing. Otherwise the
  // channel is replaced whatever its state (a connection still being made
  // included), connected with these credentials, and every registered topic
  // is subscribed on it in registration order. The last call wins.
  void setUserInfo(const QString& user, const QString& password);
  // Forgets the credentials and lets the channel go, whatever its state: no
  // connection is held or tried until setUserInfo is called again. The
  // registered topics stay for the next credentials.
  void clearUserInfo();
  [[nodiscard]] bool hasUserInfo() const { return _password.has_value(); }

  TopicHandler addSubscriber(const QString& topic, MessageCallback callback);
  TopicHandler addSubscriber(const QString& topic, std::function<void(const QString& text)> callback) {
    return addSubscriber(topic, makeMessageCallback(std::move(callback)));
  }

  [[nodiscard]] bool hasTopic(const QString& topic) const;
  [[nodiscard]] int callbackCount(const QString& topic) const;
  [[nodiscard]] std::shared_ptr<TopicSubscriber> topicSubscriber(const QString& topic) const;

  // Back to an empty registry with no password applied (tests).
  void resetForTesting();

private:
  friend class TopicHandler;
  // The callbacks of one topic and its channel subscription.
  struct SameTopicSubscribers {
    std::shared_ptr<TopicSubscriber> msgTopic;
    std::shared_ptr<QList<MessageCallback>> callbacks;
  };

  MessageService() = default;
  void removeSubscriber(const QString& topic, const MessageCallback& callback);
  [[nodiscard]] SameTopicSubscribers* find(const QString& topic);

  QList<std::pair<QString, SameTopicSubscribers>> _topics;
  std::optional<QString> _password;
};

}  // namespace qorvi::core
