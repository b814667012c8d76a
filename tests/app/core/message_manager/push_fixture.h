// A main-window engine's push channel pointed at a peer the test started:
// preferences in a fresh folder, the registry and the channel reset.
#pragma once

#include "app/core/message_manager/message_service.h"
#include "app/core/message_manager/mqtt_channel.h"
#include "app/core/storage/app_storage.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <memory>

namespace qorvi::core::ptest {

class PushFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    AppStorage::instance().setFolder(_dir.path());
    resetPush();
    MqttChannel::setEndpointSource([this] { return MqttChannel::Endpoint{_host, _port}; });
  }
  void TearDown() override {
    resetPush();
    MqttChannel::setEndpointSource({});
    test::drainEvents();
  }
  static void resetPush() {
    MessageService::instance().resetForTesting();
    MqttChannel::discard();
  }
  void pointAt(quint16 port, QString host = QStringLiteral("127.0.0.1")) {
    _port = port;
    _host = std::move(host);
  }
  static MqttChannel* channel() { return MqttChannel::current(); }
  static bool connected() { return channel() && channel()->state() == MqttChannel::State::connected; }
  static TopicStatus statusOf(const QString& topic) {
    auto s = MessageService::instance().topicSubscriber(topic);
    return s ? s->status : TopicStatus::beforeSubscribe;
  }

  test::TempDir _dir;
  QString _host = QStringLiteral("127.0.0.1");
  quint16 _port = 0;
};

}  // namespace qorvi::core::ptest
