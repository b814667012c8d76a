#include "app/core/hot_key/hot_key_config.h"

#include "async/spawn.h"
#include "json/json.h"

#include <QCoro/QCoroTimer>
#include <QLoggingCategory>
#include <QSet>

namespace qorvi::core {

namespace {

Q_LOGGING_CATEGORY(lcHotKeys, "qorvi.hotkeys")

using hot_keys::HotKey;
using hot_keys::HotKeyScope;
using hot_keys::KeyCode;
using hot_keys::KeyCompose;
using hot_keys::KeyModifier;
using hot_keys::KeyModifiers;

HotKey binding(HotKeyType type, KeyModifiers modifiers, KeyCode key) {
  const QString id = HotKeyTypeHelper::name(type);
  return HotKey(id, key, std::move(modifiers), HotKeyConfig::scopeOf(id));
}

}  // namespace

HotKeyConfig& HotKeyConfig::instance() {
  static HotKeyConfig config;
  return config;
}

HotKeyConfig::HotKeyConfig() = default;
HotKeyConfig::~HotKeyConfig() = default;

void HotKeyConfig::setServices(Services services) { _services = std::move(services); }

hot_keys::HotKeysManager& HotKeyConfig::manager() const {
  return _manager != nullptr ? *_manager : hot_keys::HotKeysManager::instance();
}

const std::vector<HotKey>& HotKeyConfig::defaultSupportedHotKeys() {
  static const std::vector<HotKey> defaults = [] {
    using T = HotKeyType;
    const KeyModifiers alt{KeyModifier::alt};
    const KeyModifiers control{KeyModifier::control};
    return std::vector<HotKey>{
        binding(T::showOrHide, {KeyModifier::control, KeyModifier::alt}, KeyCode::digit1),
        binding(T::toNextTab, alt, KeyCode::arrowDown),
        binding(T::toPreTab, alt, KeyCode::arrowUp),
        binding(T::toWatchlistTab, alt, KeyCode::digit1),
        binding(T::toMarketTab, alt, KeyCode::digit2),
        binding(T::toFinancingTab, alt, KeyCode::digit3),
        binding(T::toTradeTab, alt, KeyCode::digit4),
        binding(T::toInfoTab, alt, KeyCode::digit5),
        binding(T::toAssetTab, alt, KeyCode::digit6),
        binding(T::toFunctionTab, alt, KeyCode::digit7),
        binding(T::toPanelTab, alt, KeyCode::digit8),
        binding(T::changeSkin, alt, KeyCode::digit9),
        binding(T::tradeFastPage, control, KeyCode::keyT),
        binding(T::marketChangeKline, control, KeyCode::digit2),
        binding(T::marketChangePeriod, control, KeyCode::digit3),
        binding(T::fullScreenStock, control, KeyCode::digit4),
        binding(T::addWatchlist, alt, KeyCode::equal),
        binding(T::removeWatchlist, alt, KeyCode::minus),
        binding(T::restorationSwitch, alt, KeyCode::keyF),
        binding(T::refreshMarket, alt, KeyCode::keyR),
        binding(T::assetDetail, {}, KeyCode::f10),
    };
  }();
  return defaults;
}

std::optional<HotKey> HotKeyConfig::getDefault(const QString& id) {
  for (const HotKey& d : defaultSupportedHotKeys()) {
    if (d.id() == id) {
      return d;
    }
  }
  return std::nullopt;
}

const std::vector<KeyCode>& HotKeyConfig::noModifiersKeyCodes() {
  static const std::vector<KeyCode> keys{KeyCode::f5, KeyCode::f6, KeyCode::f10};
  return keys;
}

const std::vector<KeyCompose>& HotKeyConfig::unsupportedKeys() {
  static const std::vector<KeyCompose> composes = [] {
    std::vector<KeyCompose> list;
    // The desktops' own meta shortcuts; Linux desktops claim the same ones.
    const QStringList platforms{QStringLiteral("windows"), QStringLiteral("macos"), QStringLiteral("linux")};
    for (KeyCode key : {KeyCode::keyH, KeyCode::keyZ, KeyCode::keyX, KeyCode::keyC, KeyCode::keyV, KeyCode::keyM,
                        KeyCode::keyA, KeyCode::keyJ, KeyCode::keyS, KeyCode::keyQ, KeyCode::keyW, KeyCode::keyF}) {
      list.emplace_back(key, KeyModifiers{KeyModifier::meta}, false, platforms);
    }
    return list;
  }();
  return composes;
}

HotKeyScope HotKeyConfig::scopeOf(const QString& id) {
  const std::optional<HotKeyType> type = HotKeyTypeHelper::fromName(id);
  return type && HotKeyTypeHelper::inSystem(*type) ? HotKeyScope::system : HotKeyScope::inAPP;
}

bool HotKeyConfig::allowWithoutModifiers(const HotKey& hotKey) {
  const auto& keys = noModifiersKeyCodes();
  return hotKey.keyCode() && std::find(keys.begin(), keys.end(), *hotKey.keyCode()) != keys.end();
}

std::optional<std::vector<HotKey>> HotKeyConfig::readSavedList(const QString& text) {
  const std::optional<Json> parsed = json::parse(text.toStdString());
  if (!parsed || !parsed->is_array()) {
    return std::nullopt;
  }
  std::vector<HotKey> list;
  QSet<QString> ids;
  for (const Json& entry : *parsed) {
    if (!entry.is_object()) {
      continue;
    }
    try {
      HotKey hotKey = HotKey::fromJson(entry);
      if (hotKey.id().isEmpty() || ids.contains(hotKey.id())) {
        continue;
      }
      ids.insert(hotKey.id());
      list.push_back(std::move(hotKey));
    } catch (const hot_keys::UnknownKeyCodeError& e) {
      // A key this build does not know (a newer version's, or damage): the
      // entry alone is left out.
      qCWarning(lcHotKeys) << "saved hot key skipped:" << e.what();
    }
  }
  return list;
}

QCoro::Task<bool> HotKeyConfig::tryRegister(HotKey hotKey) {
  try {
    const hot_keys::RegisterResult result = co_await manager().register_(hotKey, false);
    co_return result.isSuccess();
  } catch (const hot_keys::HotKeysChannelError& e) {
    // One combination another program holds must not cost the user the rest.
    qCWarning(lcHotKeys) << "hot key" << hotKey.id() << "not registered:" << e.what();
    co_return false;
  }
}

void HotKeyConfig::reportDefaultRefused(const HotKey& hotKey) {
  const QString label = hotKey.keyLabel().value_or(QString());
  qCCritical(lcHotKeys).noquote() << QStringLiteral("--->>> register default key failure:") + label;
  if (_services.reportEvent) {
    const QString keyCode = hotKey.keyCode() ? hot_keys::KeyCodeParser::textOf(*hotKey.keyCode()) : QStringLiteral("null");
    _services.reportEvent(QStringLiteral("hotkeyRegisterFailed"),
                          QStringLiteral("{keyCode: %1, keyLabel: %2}").arg(keyCode, label));
  }
}

QCoro::Task<void> HotKeyConfig::registerDefault() {
  for (const HotKey& d : defaultSupportedHotKeys()) {
    (void)co_await tryRegister(d);
  }
  manager().notifyListeners();
}

QCoro::Task<std::optional<std::vector<HotKey>>> HotKeyConfig::readSaved() {
  if (_services.userCache == nullptr) {
    co_return std::nullopt;
  }
  try {
    const std::optional<QString> text = co_await _services.userCache->readHotKeys();
    co_return text ? readSavedList(*text) : std::nullopt;
  } catch (const std::exception& e) {
    qCWarning(lcHotKeys) << "saved hot keys not read:" << e.what();
    co_return std::nullopt;
  }
}

QCoro::Task<void> HotKeyConfig::load(std::optional<std::vector<HotKey>> saved, bool inSubWindow) {
  hot_keys::HotKeysManager& m = manager();
  // The registry starts from nothing for this user.
  const std::vector<HotKey> previous = m.registry();
  for (const HotKey& b : previous) {
    co_await m.unregister(b.id(), false);
  }
  if (saved) {
    for (HotKey& hotKey : *saved) {
      if (inSubWindow && hotKey.scope() == HotKeyScope::system) {
        continue;  // the main window holds the system-wide keys
      }
      // A refusal (a collision inside a damaged list) leaves the id to its default.
      (void)co_await tryRegister(hotKey);
    }
  }
  for (const HotKey& d : defaultSupportedHotKeys()) {
    if ((inSubWindow && d.scope() == HotKeyScope::system) || m.getHotKey(d.id())) {
      continue;
    }
    if (!co_await tryRegister(d) && inSubWindow) {
      reportDefaultRefused(d);
    }
  }
  m.notifyListeners();
}

void HotKeyConfig::followSystemActions() {
  hot_keys::HotKeysManager& m = manager();
  _showOrHide = _services.windows != nullptr ? std::make_unique<ShowOrHide>(*_services.windows) : nullptr;
  _systemListener = hot_keys::makeHotKeyListener([this](const HotKey& pressed) {
    const std::optional<HotKeyType> type = HotKeyTypeHelper::fromName(pressed.id());
    if (type == HotKeyType::showOrHide && _showOrHide) {
      async::spawn(_showOrHide->onKey());
    }
  });
  QStringList ids;
  for (HotKeyType type : HotKeyTypeHelper::values()) {
    if (HotKeyTypeHelper::inSystem(type)) {
      ids << HotKeyTypeHelper::name(type);
    }
  }
  // Again after each change, so a binding set later is heard too.
  auto listen = [&m, ids, listener = _systemListener] { m.registerEventListener(ids, listener); };
  listen();
  m.listen(_observers.get(), listen);
}

QCoro::Task<void> HotKeyConfig::serialized(std::function<QCoro::Task<void>()> body) {
  std::optional<async::SharedFuture<void>> previous = _tail;
  async::Completer<void> mine;
  _tail = mine.future();
  if (previous) {
    co_await *previous;
  }
  try {
    co_await body();
  } catch (...) {
    mine.complete();
    throw;
  }
  mine.complete();
}

QCoro::Task<void> HotKeyConfig::init() {
  auto task = serialized([this]() -> QCoro::Task<void> {
    hot_keys::HotKeysManager& m = manager();
    m.init(&allowWithoutModifiers, &scopeOf, unsupportedKeys());
    _observers = std::make_unique<QObject>();
    co_await load(co_await readSaved(), false);
    // Every later change is saved for the signed-in user.
    m.listen(_observers.get(), [this, &m] {
      if (_services.userCache != nullptr && _services.userCache->hasSession()) {
        _services.userCache->writeHotKeys(QString::fromStdString(json::dump(m.export_())));
      }
    });
    followSystemActions();
  });
  co_await std::move(task);
}

QCoro::Task<void> HotKeyConfig::initInSubWindow() {
  auto task = serialized([this]() -> QCoro::Task<void> {
    manager().init(&allowWithoutModifiers, &scopeOf, {});
    _observers = std::make_unique<QObject>();
    co_await load(co_await readSaved(), true);
  });
  co_await std::move(task);
}

QCoro::Task<void> HotKeyConfig::unregisterAll() {
  auto task = serialized([this]() -> QCoro::Task<void> {
    // Saving stops first: the emptied registry is not the user's list.
    _observers.reset();
    // The release goes out from the next turn of the loop: a scope that goes
    // with its engine (the application quitting) never calls a channel whose
    // host is already gone.
    QCoro::Task<> nextTurn = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await std::move(nextTurn);
    co_await manager().unregisterAll();
  });
  co_await std::move(task);
}

QCoro::Task<hot_keys::RegisterResult> HotKeyConfig::registerHotKey(HotKey hotKey) {
  std::optional<hot_keys::RegisterResult> result;
  auto task = serialized([this, &result, hotKey]() -> QCoro::Task<void> {
    QCoro::Task<hot_keys::RegisterResult> registering = manager().register_(hotKey);
    result = co_await std::move(registering);
  });
  co_await std::move(task);
  co_return std::move(*result);
}

QCoro::Task<hot_keys::RegisterResult> HotKeyConfig::registerDefaultOf(QString id) {
  std::optional<HotKey> fallback = getDefault(id);
  QCoro::Task<hot_keys::RegisterResult> task = registerHotKey(fallback ? std::move(*fallback) : HotKey(id));
  co_return co_await std::move(task);
}

QCoro::Task<void> HotKeyConfig::resetHotKeys() {
  auto task = serialized([this]() -> QCoro::Task<void> {
    co_await manager().unregisterAll();
    co_await registerDefault();
  });
  co_await std::move(task);
}

}  // namespace qorvi::core
