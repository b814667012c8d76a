#include "hot_keys/hot_keys_manager.h"

#include <QPointer>

namespace qorvi::hot_keys {

namespace {

std::unique_ptr<HotKeysManager>& managerSlot() {
  static std::unique_ptr<HotKeysManager> manager;
  return manager;
}

// Whether the pressed flags are exactly the binding's modifiers: as many
// flags as distinct modifiers, and each modifier's flag among them.
bool modifiersMatch(const HotKey& binding, Qt::KeyboardModifiers pressed) {
  Qt::KeyboardModifiers wanted;
  if (binding.modifiers()) {
    for (KeyModifier m : *binding.modifiers()) {
      const Qt::KeyboardModifier flag = KeyModifierParser::modifierKey(m);
      if (flag == Qt::NoModifier) {
        return false;  // fn: never reported by the toolkit
      }
      wanted |= flag;
    }
  }
  return wanted == pressed;
}

}  // namespace

HotKeysChannelError::HotKeysChannelError(host::ChannelError error)
    : std::runtime_error(("hot_keys: " + error.code + ": " + error.message).toStdString()), _error(std::move(error)) {}

HotKeysManager& HotKeysManager::instance() {
  if (!managerSlot()) {
    managerSlot() = std::make_unique<HotKeysManager>(HotKeysPlatform::instance(), &HardwareKeyboard::instance());
  }
  return *managerSlot();
}

void HotKeysManager::setInstance(std::unique_ptr<HotKeysManager> manager) { managerSlot() = std::move(manager); }

HotKeysManager::HotKeysManager(HotKeysPlatform& platform, HardwareKeyboard* keyboard)
    : _platform(&platform), _keyboard(keyboard) {
  // The platform may outlive this manager, or go first at exit: the callback
  // checks that the manager is still there instead of being taken back.
  _platform->setKeyDownCallback([this, alive = std::weak_ptr<bool>(_alive)](const QString& id) {
    if (!alive.expired()) {
      onHotKeyEvent(id);
    }
  });
  if (_keyboard != nullptr) {
    _keyboardHandler = _keyboard->addHandler([this](const RawKeyEvent& e) { onKeyEvent(e); });
  }
}

HotKeysManager::~HotKeysManager() {
  _alive.reset();
  if (_keyboard) {
    _keyboard->removeHandler(_keyboardHandler);
  }
}

void HotKeysManager::init(AllowWithoutModifiers allowWithoutModifiers, ScopeRule scopeOf,
                          std::vector<KeyCompose> unsupportedKeys) {
  _allowWithoutModifiers = std::move(allowWithoutModifiers);
  setScopeRule(std::move(scopeOf));
  _unsupportedKeys = std::move(unsupportedKeys);
  _noResponseKeys.clear();
}

QCoro::Task<RegisterResult> HotKeysManager::register_(HotKey hotKey, bool notify) {
  if (!hotKey.keyCode()) {
    if (hotKey.hasModifiers()) {
      co_return RegisterResult::failure(FailedType::errorHotkey);
    }
    // A cleared binding skips the checks.
  } else {
    if (!hotKey.hasModifiers() && !(_allowWithoutModifiers && _allowWithoutModifiers(hotKey))) {
      co_return RegisterResult::failure(FailedType::unsupported);
    }
    for (const KeyCompose& c : _noResponseKeys) {
      if (c.matches(hotKey.keyCode(), hotKey.modifiers())) {
        co_return RegisterResult::failure(FailedType::noResponse, std::nullopt, std::nullopt, c);
      }
    }
    for (const KeyCompose& c : _unsupportedKeys) {
      if (c.matches(hotKey.keyCode(), hotKey.modifiers())) {
        co_return RegisterResult::failure(FailedType::unsupported, std::nullopt, c);
      }
    }
    if (std::optional<HotKey> holder = anyRegistered(hotKey.id(), hotKey.keyCode(), hotKey.modifiers())) {
      co_return RegisterResult::failure(FailedType::repeat, std::move(holder));
    }
  }
  const std::optional<HotKey> previous = getHotKey(hotKey.id());
  // Stored before the native call so that a second registration of the same
  // combination during the wait is refused.
  store(hotKey);
  if (hotKey.scope() == HotKeyScope::system) {
    QPointer<HotKeysManager> self(this);
    HotKeysPlatform* platform = _platform;
    const HotKeysChannelResult answer = co_await platform->register_(hotKey);
    if (!answer.ok()) {
      // The combination is not grabbed, so the registry must not claim it:
      // the id goes back to what it had, unless a later registration of the
      // id replaced this one meanwhile.
      if (self) {
        const std::optional<HotKey> current = self->getHotKey(hotKey.id());
        if (current && *current == hotKey) {
          if (previous) {
            self->store(*previous);
          } else {
            self->remove(hotKey.id());
          }
        }
      }
      throw HotKeysChannelError(*answer.error);
    }
    if (!self) {
      co_return RegisterResult::success();
    }
  }
  if (notify) {
    notifyListeners();
  }
  co_return RegisterResult::success();
}

QCoro::Task<bool> HotKeysManager::registerByList(std::vector<HotKey> hotKeys) {
  QPointer<HotKeysManager> self(this);
  bool all = true;
  for (HotKey& hotKey : hotKeys) {
    const RegisterResult r = co_await register_(std::move(hotKey), false);
    all = all && r.isSuccess();
    if (!self) {
      co_return all;
    }
  }
  if (!hotKeys.empty()) {
    notifyListeners();
  }
  co_return all;
}

QCoro::Task<void> HotKeysManager::unregister(QString id, bool isSystem) {
  if (!isSystem) {
    remove(id);
    co_return;
  }
  HotKeysPlatform* platform = _platform;
  const HotKeysChannelResult answer = co_await platform->unregister(id);
  if (!answer.ok()) {
    throw HotKeysChannelError(*answer.error);
  }
}

QCoro::Task<void> HotKeysManager::unregisterAll() {
  QPointer<HotKeysManager> self(this);
  const std::vector<HotKey> snapshot = _registry;
  for (const HotKey& hotKey : snapshot) {
    co_await unregister(hotKey.id(), hotKey.scope() == HotKeyScope::system);
    if (!self) {
      co_return;
    }
  }
  notifyListeners();
}

std::optional<HotKey> HotKeysManager::getHotKey(const QString& id) const {
  const int i = indexOf(id);
  return i < 0 ? std::nullopt : std::optional<HotKey>(_registry[i]);
}

std::optional<HotKey> HotKeysManager::anyRegistered(const QString& id, const std::optional<KeyCode>& keyCode,
                                                    const std::optional<KeyModifiers>& modifiers) const {
  if (!keyCode) {
    return std::nullopt;
  }
  for (const HotKey& b : _registry) {
    if (b.id() != id && b.keyCode() == keyCode && b.sameModifiers(modifiers)) {
      return b;
    }
  }
  return std::nullopt;
}

Json HotKeysManager::export_() const {
  Json list = Json::array();
  for (const HotKey& b : _registry) {
    list.push_back(b.toJson());
  }
  return list;
}

void HotKeysManager::registerEventListener(const QStringList& ids, const HotKeyListener& listener) {
  for (const QString& id : ids) {
    if (indexOf(id) >= 0) {
      _listeners.insert(id, listener);
    }
  }
}

void HotKeysManager::unregisterEventListener(const QStringList& ids, const HotKeyListener& listener) {
  for (const QString& id : ids) {
    auto it = _listeners.find(id);
    if (it != _listeners.end() && *it == listener) {
      _listeners.erase(it);
    }
  }
}

void HotKeysManager::onHotKeyEvent(const QString& id) {
  for (const HotKey& b : _registry) {
    if (b.scope() == HotKeyScope::system && b.id() == id && b.keyCode()) {
      deliver(b);
      return;
    }
  }
}

namespace {

// One engine per process: the count is the engine's.
int& inAppSuspensions() {
  static int count = 0;
  return count;
}

}  // namespace

std::shared_ptr<void> HotKeysManager::suspendInAppDelivery() {
  ++inAppSuspensions();
  return std::shared_ptr<void>(nullptr, [](void*) { --inAppSuspensions(); });
}

bool HotKeysManager::isInAppDeliverySuspended() { return inAppSuspensions() > 0; }

bool HotKeysManager::onKeyEvent(const RawKeyEvent& event) {
  if (isInAppDeliverySuspended() || _registry.empty() || !event.isKeyDown() || event.logicalKey == kNoLogicalKey) {
    return false;
  }
  // Lock states are not modifiers: Caps Lock or Num Lock being on must not
  // keep a binding from matching.
  const Qt::KeyboardModifiers pressed = pressedModifiers(event.modifiers);
  for (const HotKey& b : _registry) {
    if (b.scope() == HotKeyScope::system || !b.keyCode() || KeyCodeParser::logicalKey(*b.keyCode()) != event.logicalKey) {
      continue;
    }
    if (!modifiersMatch(b, pressed)) {
      continue;
    }
    // Only the first candidate counts, listener or not.
    const bool hasListener = _listeners.contains(b.id());
    deliver(b);
    return hasListener;
  }
  return false;
}

void HotKeysManager::store(const HotKey& hotKey) {
  const int i = indexOf(hotKey.id());
  if (i >= 0) {
    _registry[i] = hotKey;
  } else {
    _registry.push_back(hotKey);
  }
}

void HotKeysManager::remove(const QString& id) {
  const int i = indexOf(id);
  if (i >= 0) {
    _registry.erase(_registry.begin() + i);
  }
}

int HotKeysManager::indexOf(const QString& id) const {
  for (size_t i = 0; i < _registry.size(); ++i) {
    if (_registry[i].id() == id) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void HotKeysManager::deliver(const HotKey& hotKey) {
  HotKeyListener listener = _listeners.value(hotKey.id());
  if (listener && *listener) {
    // Copies: the listener may change the registry or its own registration.
    const HotKey pressed = hotKey;
    (*listener)(pressed);
  }
}

}  // namespace qorvi::hot_keys
