#include "push_fixture.h"

#include "app/core/message_manager/topic_provider.h"
#include "app/core/message_manager/topic_selector.h"
#include "app_core/log/qorv_log.h"

#include <QLabel>
#include <stdexcept>

namespace qorvi::core::ptest {
namespace {

using app_core::LogLevel;
using app_core::QORVLog;

// Numbers as data; anything else does not decode.
class NumberProvider final : public TopicProvider<int> {
public:
  NumberProvider() : TopicProvider<int>(-1, QStringLiteral("/n/")) {}

protected:
  int onReceiveMessage(const QString& text) override {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok) {
      throw std::runtime_error("not a number: " + text.toStdString());
    }
    return n;
  }
};

using Selector = TopicSelector<NumberProvider, int>;

class TopicProviderTest : public PushFixture {
protected:
  void SetUp() override {
    PushFixture::SetUp();
    QORVLog::logger().setFilter([](LogLevel) { return true; });
    QORVLog::logger().setOutput([this](LogLevel, const QString& line) { _log << line; });
    _host.resize(300, 300);
    state::ProviderScope::of(&_host).provide(&_provider);
    _host.show();
  }
  void TearDown() override {
    QORVLog::logger().reset();
    PushFixture::TearDown();
  }
  // A message on a full topic through the registry, as the channel delivers it.
  static void deliver(const QString& topic, const QString& text) {
    auto s = MessageService::instance().topicSubscriber(topic);
    ASSERT_TRUE(s) << topic.toStdString();
    s->handler(text);
  }
  Selector* addSelector(const QString& suffix, bool subscribe = true, int* builds = nullptr) {
    Selector::Config config;
    config.topic = suffix;
    config.subscribe = subscribe;
    config.builder = [builds](QWidget*, const int& n) {
      if (builds) {
        ++*builds;
      }
      return new QLabel(QString::number(n));
    };
    auto* s = new Selector(std::move(config), &_host);
    s->show();
    return s;
  }

  QWidget _host;
  NumberProvider _provider;
  QStringList _log;
};

TEST_F(TopicProviderTest, DefaultUntilAMessageThenTheDecodedDataAndListenersInOrder) {
  const QString topic = _provider.getTopic(QStringLiteral("a"));
  EXPECT_EQ(topic, "/n/a");
  EXPECT_EQ(_provider.getTopicData(topic), -1);
  Selector* s = addSelector(QStringLiteral("a"));
  ASSERT_TRUE(test::waitUntil([&] { return _provider.contains(s); }));
  QStringList calls;
  _provider.addMessageListener([&](const int& n, const QString& t) { calls << QStringLiteral("L1 %1 %2").arg(n).arg(t); });
  _provider.addMessageListener([&](const int& n, const QString&) { calls << QStringLiteral("L2 %1").arg(n); });
  int notified = 0;
  _provider.listen(&_host, [&] { ++notified; });

  deliver(topic, "7");
  EXPECT_EQ(_provider.getTopicData(topic), 7);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(calls, (QStringList{"L1 7 /n/a", "L2 7"}));
  EXPECT_EQ(s->current(), 7);

  // Undecodable: logged, data kept, nobody notified or called.
  deliver(topic, "x");
  EXPECT_EQ(_provider.getTopicData(topic), 7);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(calls.size(), 2);
  EXPECT_TRUE(_log.join('\n').contains("format from string error: not a number: x"));
}

TEST_F(TopicProviderTest, AThrowingListenerEndsThatMessagesDeliveryOnly) {
  const QString topic = _provider.getTopic(QStringLiteral("b"));
  Selector* s = addSelector(QStringLiteral("b"));
  ASSERT_TRUE(test::waitUntil([&] { return _provider.contains(s); }));
  QStringList calls;
  _provider.addMessageListener([&](const int& n, const QString&) {
    if (n == 1) throw std::runtime_error("listener failed");
    calls << QString::number(n);
  });
  _provider.addMessageListener([&](const int& n, const QString&) { calls << "after " + QString::number(n); });
  deliver(topic, "1");
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_EQ(_provider.getTopicData(topic), 1);
  deliver(topic, "2");
  EXPECT_EQ(calls, (QStringList{"2", "after 2"}));
}

TEST_F(TopicProviderTest, TwoSelectorsOnOneTopicRegisterOnceAndTheLastToLeaveEndsIt) {
  const QString topic = _provider.getTopic(QStringLiteral("c"));
  Selector* a = addSelector(QStringLiteral("c"));
  Selector* b = addSelector(QStringLiteral("c"));
  ASSERT_TRUE(test::waitUntil([&] { return _provider.contains(a) && _provider.contains(b); }));
  EXPECT_EQ(MessageService::instance().callbackCount(topic), 1);
  delete a;
  EXPECT_TRUE(MessageService::instance().hasTopic(topic));
  delete b;
  EXPECT_FALSE(MessageService::instance().hasTopic(topic));
  EXPECT_FALSE(_provider.isRegistered(topic));
}

TEST_F(TopicProviderTest, ASelectorThatDoesNotSubscribeShowsCurrentDataAndNeverRebuildsForMessages) {
  const QString topic = _provider.getTopic(QStringLiteral("d"));
  Selector* owner = addSelector(QStringLiteral("d"));
  ASSERT_TRUE(test::waitUntil([&] { return _provider.contains(owner); }));
  deliver(topic, "3");
  int builds = 0;
  Selector* passive = addSelector(QStringLiteral("d"), false, &builds);
  ASSERT_TRUE(test::waitUntil([&] { return passive->provider() != nullptr; }));
  EXPECT_EQ(passive->current(), 3);
  EXPECT_EQ(builds, 1);
  deliver(topic, "4");
  EXPECT_EQ(passive->current(), 3);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(owner->current(), 4);
}

TEST_F(TopicProviderTest, ASelectorGoneBeforeItsFirstFrameLeavesTheProviderAlone) {
  Selector* s = addSelector(QStringLiteral("e"));
  delete s;
  test::drainEvents(10);
  EXPECT_FALSE(_provider.isRegistered(_provider.getTopic(QStringLiteral("e"))));
  EXPECT_FALSE(MessageService::instance().hasTopic(_provider.getTopic(QStringLiteral("e"))));
}

TEST_F(TopicProviderTest, AnotherSuffixMovesTheRegistration) {
  Selector* s = addSelector(QStringLiteral("f"));
  ASSERT_TRUE(test::waitUntil([&] { return _provider.contains(s); }));
  s->setTopic(QStringLiteral("g"));
  EXPECT_FALSE(MessageService::instance().hasTopic(QStringLiteral("/n/f")));
  EXPECT_TRUE(MessageService::instance().hasTopic(QStringLiteral("/n/g")));
  deliver(QStringLiteral("/n/g"), "9");
  EXPECT_EQ(s->current(), 9);
}

}  // namespace
}  // namespace qorvi::core::ptest
