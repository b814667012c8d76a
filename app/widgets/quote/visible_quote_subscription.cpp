#include "app/widgets/quote/visible_quote_subscription.h"

#include "app/quote/socket/web_socket_channel.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"

#include <QPointer>
#include <QSet>
#include <algorithm>
#include <map>

namespace qorvi::ui {

VisibleQuoteSubscription::VisibleQuoteSubscription(Options options, QObject* parent, clock::Clock& clock)
    : QObject(parent), _options(std::move(options)), _clock(clock) {
  QPointer<VisibleQuoteSubscription> self = this;
  // The handlers are read through `self` at call time; a callback may end us.
  QuoteRegistration::Callbacks c;
  c.onPush = [self](const quote::Dispatcher& d) {
    if (!self || !self->_subscribed) return;
    const auto handler = self->_options.onChanged;
    if (handler) handler(d);
  };
  c.onQuoteReset = [self](quote::MarketType market) {
    if (!self) return;
    const auto handler = self->_options.onQuoteResetRefresh;
    if (handler) handler(market);
  };
  c.onStateChanged = [self](quote::ChannelConnectionState state, quote::MarketType) {
    if (!self || state != quote::ChannelConnectionState::connected) return;
    const auto handler = self->_options.onConnected;
    if (handler) handler();
  };
  c.shouldSubscribeOnConnected = [self]() -> std::optional<bool> { return self && self->_subscribed; };
  _registration = std::make_unique<QuoteRegistration>(std::move(c));
}

VisibleQuoteSubscription::~VisibleQuoteSubscription() = default;

VisibleQuoteSubscription* VisibleQuoteSubscription::attach(table::GridView* view, Options options,
                                                           clock::Clock& clock) {
  QPointer<table::GridView> v = view;
  if (!options.identityOf) {
    options.identityOf = [v](int row) {
      return v && v->model() ? v->model()->rowIdentity(row) : QString();
    };
  }
  if (!options.rowCount) {
    options.rowCount = [v] { return v && v->model() ? v->model()->rowCount() : 0; };
  }
  auto* watcher = new VisibleQuoteSubscription(std::move(options), view, clock);
  connect(view, &table::GridView::visibleRangeChanged, watcher, &VisibleQuoteSubscription::setVisibleRange);
  connect(view, &table::GridView::modelReset, watcher, &VisibleQuoteSubscription::refresh);
  const auto [first, last] = view->visibleRange();
  if (first >= 0) watcher->setVisibleRange(first, last);
  return watcher;
}

void VisibleQuoteSubscription::setVisibleRange(int first, int last) {
  if (first == _first && last == _last) return;
  _first = first;
  _last = last;
  schedule();
}

void VisibleQuoteSubscription::refresh() { schedule(); }

void VisibleQuoteSubscription::setSubscribed(bool on) {
  if (on == _subscribed) return;
  _subscribed = on;
  if (!on) {
    _window.stop();
    _dirty = false;
    _registration->drain();
    _symbols.clear();
    return;
  }
  schedule();
}

void VisibleQuoteSubscription::schedule() {
  if (!_subscribed) return;
  _dirty = true;
  if (_window.active()) return;  // the window's end takes the latest range
  const qint64 now = _clock.monotonicMs();
  const qint64 since = _lastUpdateMs < 0 ? kInterval.count() : now - _lastUpdateMs;
  if (since >= kInterval.count()) {
    apply();
    if (_lastUpdateMs != now) return;  // nothing changed: no window to keep
    _window = _clock.singleShot(kInterval, [this] { onWindowEnd(); });
    return;
  }
  _window = _clock.singleShot(kInterval - std::chrono::milliseconds(since), [this] { onWindowEnd(); });
}

void VisibleQuoteSubscription::onWindowEnd() {
  if (!_dirty) return;
  const qint64 before = _lastUpdateMs;
  apply();
  // Another window while the range keeps moving; settled after the next.
  if (_lastUpdateMs != before) _window = _clock.singleShot(kInterval, [this] { onWindowEnd(); });
}

std::vector<VisibleQuoteSubscription::Want> VisibleQuoteSubscription::wanted() const {
  std::vector<Want> out;
  const int count = _options.rowCount ? _options.rowCount() : 0;
  if (_first < 0 || _last < _first || count <= 0 || !_options.identityOf) return out;
  const int from = std::max(0, _first - kMargin);
  const int to = std::min(count - 1, _last + kMargin);
  QSet<QString> seen;
  for (int row = from; row <= to; ++row) {
    QString symbol = _options.identityOf(row);
    if (symbol.isEmpty() || seen.contains(symbol)) continue;
    auto commands = _options.commandsOf ? _options.commandsOf(row) : _options.types;
    if (commands.empty()) continue;
    seen.insert(symbol);
    out.push_back(Want{std::move(symbol), std::move(commands)});
  }
  return out;
}

std::vector<quote::Subscriber> VisibleQuoteSubscription::subscriptionsFor(const std::vector<Want>& wants) const {
  // One subscriber per command with every security that asks for it; the
  // service splits them by market.
  std::map<quote::MessageReqCmd, QStringList> byCommand;
  for (const Want& w : wants) {
    for (quote::MessageReqCmd cmd : w.commands) {
      QStringList& list = byCommand[cmd];
      if (list.isEmpty() || list.last() != w.symbol) list.append(w.symbol);
    }
  }
  std::vector<quote::Subscriber> out;
  for (auto& [cmd, symbols] : byCommand) {
    quote::Subscriber s;
    s.cmd = cmd;
    s.market = quote::MarketType::hk;
    s.type = quote::Sb2Type::stock;
    s.symbols = std::move(symbols);
    out.push_back(std::move(s));
  }
  return out;
}

QStringList VisibleQuoteSubscription::symbolsFor(quote::MessageReqCmd cmd) const {
  QStringList out;
  for (const Want& w : _wants) {
    if (std::find(w.commands.begin(), w.commands.end(), cmd) != w.commands.end()) out.append(w.symbol);
  }
  return out;
}

void VisibleQuoteSubscription::apply() {
  _dirty = false;
  std::vector<Want> next = wanted();
  if (next.empty()) {
    if (_registration->isHeld()) {
      _registration->drain();
      _symbols.clear();
      _wants.clear();
      ++_updates;
      _lastUpdateMs = _clock.monotonicMs();
    }
    return;
  }
  auto keyOf = [](const std::vector<Want>& wants) {
    std::map<QString, std::vector<quote::MessageReqCmd>> key;
    for (const Want& w : wants) {
      auto commands = w.commands;
      std::sort(commands.begin(), commands.end());
      key.emplace(w.symbol, std::move(commands));
    }
    return key;
  };
  const bool same = _registration->isHeld() && keyOf(_wants) == keyOf(next);
  _wants = std::move(next);
  _symbols.clear();
  for (const Want& w : _wants) _symbols.append(w.symbol);
  if (same) return;
  _registration->hold(subscriptionsFor(_wants));
  ++_updates;
  _lastUpdateMs = _clock.monotonicMs();
}

}  // namespace qorvi::ui
