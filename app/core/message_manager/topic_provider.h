// The base of the app-wide state objects that turn the messages of one topic
// family into data. A topic is subscribed (through MessageService) while at
// least one TopicSelector shows it; each message is decoded by the subclass,
// kept as the topic's latest data, and then the provider notifies and calls
// its message listeners. A message that cannot be decoded, or a listener that
// throws, is logged and ends that message's delivery; the data stays.
#pragma once

#include "app/core/message_manager/message_service.h"
#include "app_core/log/qorv_log.h"
#include "error_guard/error_guard.h"
#include "state/change_notifier.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <utility>

namespace qorvi::core {

class TopicSelectorCore;

// What does not depend on the data type: the selectors per topic and the
// registrations with the registry.
class TopicProviderBase : public state::ChangeNotifier {
  Q_OBJECT

public:
  explicit TopicProviderBase(QString prefix, QObject* parent = nullptr);
  ~TopicProviderBase() override;

  [[nodiscard]] const QString& prefix() const { return _prefix; }
  [[nodiscard]] QString getTopic(const QString& suffix) const { return _prefix + suffix; }

  // The first selector of a topic registers the topic with the registry.
  void addCustomer(TopicSelectorCore* state);
  // The last selector of a topic to leave ends the registration.
  void removeCustomer(TopicSelectorCore* state);
  [[nodiscard]] bool contains(const TopicSelectorCore* state) const;
  [[nodiscard]] bool isRegistered(const QString& topic) const { return _handlers.contains(topic); }

  // The message step of a full topic; public so the registry and tests can drive it.
  void handleMessage(const QString& topic, const QString& text);

protected:
  // Decodes, stores, notifies and calls the message listeners; may throw.
  virtual void receive(const QString& topic, const QString& text) = 0;

private:
  QString _prefix;
  QHash<QString, QList<TopicSelectorCore*>> _customers;
  QHash<QString, TopicHandler> _handlers;
};

template <class D>
class TopicProvider : public TopicProviderBase {
public:
  using MessageListener = std::function<void(const D& data, const QString& topic)>;

  TopicProvider(D defaultData, QString prefix, QObject* parent = nullptr)
      : TopicProviderBase(std::move(prefix), parent), _defaultData(std::move(defaultData)) {}

  [[nodiscard]] const D& defaultData() const { return _defaultData; }
  // The latest data of the topic, else the default.
  [[nodiscard]] const D& getTopicData(const QString& topic) const {
    const auto it = _data.constFind(topic);
    return it == _data.constEnd() ? _defaultData : it.value();
  }
  // Listeners are called in the order added. The answer removes it again.
  quint64 addMessageListener(MessageListener listener) {
    const quint64 id = ++_lastListenerId;
    _listeners.append({id, std::move(listener)});
    return id;
  }
  void removeMessageListener(quint64 id) {
    _listeners.removeIf([id](const auto& entry) { return entry.first == id; });
  }

protected:
  // The topic's data from a message's text; throws when it cannot.
  virtual D onReceiveMessage(const QString& text) = 0;

  void receive(const QString& topic, const QString& text) final {
    D data = onReceiveMessage(text);
    _data.insert(topic, data);
    notifyListeners();
    const auto listeners = _listeners;  // a listener may remove itself
    for (const auto& entry : listeners) {
      entry.second(data, topic);
    }
  }

private:
  D _defaultData;
  QHash<QString, D> _data;
  QList<std::pair<quint64, MessageListener>> _listeners;
  quint64 _lastListenerId = 0;
};

}  // namespace qorvi::core
