// Shows the current data of one topic of an app-wide TopicProvider P and
// rebuilds when that data changes. After its first frame it finds P above it
// and, when `subscribe` is on, becomes one of P's customers (which subscribes
// the topic). It rebuilds on P's changes only while it is a customer and the
// selected value changed (and `shouldRebuild` agrees).
//
// Qt's meta-object system takes no templates: TopicSelectorCore is the widget
// and its registration; TopicSelector<P, D> adds the typed selection.
#pragma once

#include "app/core/message_manager/topic_provider.h"
#include "state/provider_scope.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::core {

class TopicSelectorCore : public QWidget {
  Q_OBJECT

public:
  TopicSelectorCore(QString topic, bool subscribe, QWidget* parent);
  ~TopicSelectorCore() override;

  // The full topic (P's prefix + the suffix); empty until P is found.
  [[nodiscard]] const QString& fullTopic() const { return _fullTopic; }
  [[nodiscard]] const QString& topic() const { return _topic; }
  [[nodiscard]] bool subscribes() const { return _subscribe; }
  [[nodiscard]] TopicProviderBase* provider() const { return _provider; }

  // Another suffix re-registers under the new full topic.
  void setTopic(const QString& topic);

protected:
  // P above this widget, or null.
  virtual TopicProviderBase* findProvider() = 0;
  // P notified: select again and rebuild when the test passes.
  virtual void reselect() = 0;
  // The content's first build (P is read from the tree).
  virtual void buildFirst() = 0;
  void setContent(QWidget* content);
  void showEvent(QShowEvent* event) override;

private:
  void onFirstFrame();

  QString _topic;
  bool _subscribe;
  QString _fullTopic;
  QPointer<TopicProviderBase> _provider;
  QPointer<QWidget> _content;
  QVBoxLayout* _layout;
  bool _built = false;
};

template <class P, class D>
class TopicSelector final : public TopicSelectorCore {
public:
  using Builder = std::function<QWidget*(QWidget* context, const D& data)>;
  using Selector = std::function<D(QWidget* context, P& provider)>;
  using ShouldRebuild = std::function<bool(const D& previous, const D& next)>;

  struct Config {
    Builder builder;  // required
    Selector selector;
    ShouldRebuild shouldRebuild;
    QString topic;
    bool subscribe = true;
  };

  explicit TopicSelector(Config config, QWidget* parent = nullptr)
      : TopicSelectorCore(config.topic, config.subscribe, parent), _config(std::move(config)) {}

  [[nodiscard]] const std::optional<D>& current() const { return _current; }

protected:
  TopicProviderBase* findProvider() override { return state::maybeRead<P>(this); }

  void buildFirst() override {
    P* p = state::maybeRead<P>(this);
    if (!p) {
      return;
    }
    _current = select(*p);
    setContent(_config.builder(this, *_current));
  }

  void reselect() override {
    P* p = state::maybeRead<P>(this);
    if (!p) {
      return;
    }
    D next = select(*p);
    if (!_current) {
      _current = std::move(next);
      setContent(_config.builder(this, *_current));
      return;
    }
    if (*_current == next || !p->contains(this)) {
      return;
    }
    if (_config.shouldRebuild && !_config.shouldRebuild(*_current, next)) {
      return;
    }
    _current = std::move(next);
    setContent(_config.builder(this, *_current));
  }

private:
  D select(P& p) {
    if (_config.selector) {
      return _config.selector(this, p);
    }
    return p.getTopicData(fullTopic().isEmpty() ? p.getTopic(topic()) : fullTopic());
  }

  Config _config;
  std::optional<D> _current;
};

}  // namespace qorvi::core
