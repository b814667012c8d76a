// A push channel for the sensor's tests: records subscriptions and releases,
// and delivers a payload to the handler of a topic.
#pragma once

#include "app/providers/dynamic_config/config_new/config_change_sensor.h"

#include <map>
#include <memory>
#include <vector>

namespace qorvi::providers {

// A push channel that records subscriptions and delivers by topic.
struct FakeChannel {
  std::vector<QString> subscribed;
  std::vector<QString> disposed;
  std::map<QString, ConfigChangeSensor::MessageHandler> handlers;

  ConfigChangeSensor::Subscribe subscribe() {
    return [this](const QString& topic, ConfigChangeSensor::MessageHandler handler) -> ConfigChangeSensor::Dispose {
      subscribed.push_back(topic);
      handlers[topic] = std::move(handler);
      auto done = std::make_shared<bool>(false);
      return [this, topic, done] {
        if (*done) return;
        *done = true;
        disposed.push_back(topic);
        handlers.erase(topic);
      };
    };
  }
  bool deliver(const QString& topic, const QString& payload) {
    const auto it = handlers.find(topic);
    if (it == handlers.end()) return false;
    const auto handler = it->second;
    handler(payload);
    return true;
  }
};

}  // namespace qorvi::providers
