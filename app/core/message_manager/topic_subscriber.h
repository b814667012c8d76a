// One push topic as the channel sees it. The listener registry creates it and
// shares it with the channel, which moves its status.
#pragma once

#include <QString>
#include <functional>

namespace qorvi::core {

// beforeSubscribe: not yet requested on the current connection; subscribing:
// requested, no answer yet; subscribed: acknowledged.
enum class TopicStatus { beforeSubscribe, subscribing, subscribed };

struct TopicSubscriber {
  QString topic;
  int qos = 2;  // exactly once, for every topic
  std::function<void(const QString& text)> handler;
  TopicStatus status = TopicStatus::beforeSubscribe;
};

}  // namespace qorvi::core
