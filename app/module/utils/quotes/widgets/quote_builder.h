// A part of a screen rebuilt from live quotes: while shown it observes the
// market-data service with its subscriptions (none when the list is empty) and
// on every push takes a new value from the selector and builds its content
// again. A new configuration from its owner keeps the current value.
#pragma once

#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_observer.h"
#include "app/widgets/watchers/single_child_host.h"

#include <QPointer>
#include <QShowEvent>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::module::quotes {

template <class T>
class QuoteBuilder final : public ui::SingleChildHost {
public:
  struct Config {
    std::vector<quote::Subscriber> subscriptions;
    std::function<QWidget*(QWidget* context, const std::optional<T>& value)> builder;
    // Every caller leaves it off; on, a push whose value equals the current one
    // does not rebuild.
    bool skipEqual = false;
    std::function<std::optional<T>(const quote::Dispatcher& push)> selector;
    std::optional<T> initialValue;
  };

  explicit QuoteBuilder(Config config, QWidget* parent = nullptr)
      : ui::SingleChildHost(nullptr, parent), _config(std::move(config)), _value(_config.initialValue),
        _observer(std::make_shared<Observer>(this)) {
    rebuild();
  }

  ~QuoteBuilder() override {
    _observer->owner = nullptr;
    if (_registered) quote::QuoteService::removeObserver(*_observer);
  }

  // The owner built it again: new subscriptions, builder and selector, same
  // value. Any change of a subscription, its parameters included (a K-line
  // moving from one minute to five), re-registers, so the wire follows.
  void setConfig(Config config) {
    const bool subscriptionsChanged = config.subscriptions != _config.subscriptions;
    // Withdrawn under the registry's record of the old subscriptions, then
    // registered again under the new ones.
    if (subscriptionsChanged && _registered) {
      quote::QuoteService::removeObserver(*_observer);
      _registered = false;
    }
    _config = std::move(config);
    if (subscriptionsChanged && !_registered && isVisible()) registerObserver();
    rebuild();
  }

  [[nodiscard]] const std::optional<T>& value() const { return _value; }
  [[nodiscard]] bool isObserving() const { return _registered; }

protected:
  void showEvent(QShowEvent* event) override {
    ui::SingleChildHost::showEvent(event);
    if (!_registered) registerObserver();
  }

private:
  class Observer final : public quote::SocketObserver {
  public:
    explicit Observer(QuoteBuilder* owner) : owner(owner) {}
    [[nodiscard]] std::vector<quote::Subscriber> subscribeContent() const override {
      if (owner == nullptr) return {};
      return owner->_config.subscriptions;
    }
    void onQuoteChanged(const quote::Dispatcher& dispatcher) override {
      if (owner != nullptr) owner->onPush(dispatcher);
    }
    QuoteBuilder* owner;
  };

  void registerObserver() {
    quote::QuoteService::addObserver(*_observer);
    _registered = true;
  }

  void onPush(const quote::Dispatcher& dispatcher) {
    if (!_config.selector) return;
    std::optional<T> next = _config.selector(dispatcher);
    if constexpr (requires(const T& x) { x == x; }) {
      if (_config.skipEqual && next == _value) return;
    }
    _value = std::move(next);
    rebuild();
  }

  void rebuild() { setChild(_config.builder ? _config.builder(this, _value) : nullptr); }

  Config _config;
  std::optional<T> _value;
  std::shared_ptr<Observer> _observer;
  bool _registered = false;
};

}  // namespace qorvi::module::quotes
