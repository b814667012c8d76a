#include "app/widgets/quote/batch_asset_subscribe.h"

#include "app/quote/socket/web_socket_channel.h"

#include <QPointer>

namespace qorvi::ui {

namespace {

QSet<QString> assetSet(const QStringList& assets) { return QSet<QString>(assets.begin(), assets.end()); }

std::set<quote::MessageReqCmd> typeSet(const std::vector<quote::MessageReqCmd>& types) {
  return {types.begin(), types.end()};
}

}  // namespace

std::vector<quote::Subscriber> BatchAssetSubscribe::subscriptionsFor(const QStringList& assets,
                                                                     const std::vector<quote::MessageReqCmd>& types) {
  QStringList symbols;
  QSet<QString> seen;
  for (const QString& symbol : assets) {
    if (!seen.contains(symbol)) {
      seen.insert(symbol);
      symbols.append(symbol);
    }
  }
  std::vector<quote::Subscriber> out;
  std::set<quote::MessageReqCmd> done;
  for (quote::MessageReqCmd cmd : types) {
    if (!done.insert(cmd).second) continue;
    quote::Subscriber s;
    s.cmd = cmd;
    s.market = quote::MarketType::hk;
    s.type = quote::Sb2Type::stock;
    s.symbols = symbols;
    out.push_back(std::move(s));
  }
  return out;
}

BatchAssetSubscribe::BatchAssetSubscribe(QWidget* child, Params params, QWidget* parent)
    : SingleChildHost(child, parent),
      _params(std::make_shared<const Params>(std::move(params))),
      _assetSet(assetSet(_params->assets)),
      _typeSet(typeSet(_params->types)),
      _registration(callbacks()) {
  apply(true);
}

BatchAssetSubscribe::~BatchAssetSubscribe() = default;

QuoteRegistration::Callbacks BatchAssetSubscribe::callbacks() {
  QPointer<BatchAssetSubscribe> self = this;
  QuoteRegistration::Callbacks c;
  c.onPush = [self](const quote::Dispatcher& d) {
    if (!self) return;
    const std::shared_ptr<const Params> p = self->_params;
    if (p->isSubscribed && p->onChanged) p->onChanged(d);
  };
  c.onQuoteReset = [self](quote::MarketType market) {
    if (!self) return;
    const std::shared_ptr<const Params> p = self->_params;
    if (p->onQuoteResetRefresh) p->onQuoteResetRefresh(market);
  };
  c.onStateChanged = [self](quote::ChannelConnectionState state, quote::MarketType) {
    if (!self || state != quote::ChannelConnectionState::connected) return;
    const std::shared_ptr<const Params> p = self->_params;
    if (p->onConnected) p->onConnected();
  };
  c.shouldSubscribeOnConnected = [self]() -> std::optional<bool> { return self && self->_params->isSubscribed; };
  return c;
}

void BatchAssetSubscribe::setParams(Params params) {
  QSet<QString> assets = assetSet(params.assets);
  std::set<quote::MessageReqCmd> types = typeSet(params.types);
  const bool inputsChanged = assets != _assetSet || types != _typeSet;
  _assetSet = std::move(assets);
  _typeSet = std::move(types);
  _params = std::make_shared<const Params>(std::move(params));
  apply(inputsChanged);
}

void BatchAssetSubscribe::apply(bool inputsChanged) {
  if (!_params->isSubscribed || _assetSet.isEmpty() || _typeSet.empty()) {
    _registration.drain();
    return;
  }
  // Unchanged inputs keep the registration as it is; a missing one (created
  // unsubscribed, or switched back on) is made now.
  if (_registration.isHeld() && !inputsChanged) return;
  _registration.hold(subscriptionsFor(_params->assets, _params->types));
}

}  // namespace qorvi::ui
