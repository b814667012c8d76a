#include "app/core/window/window_manager.h"

#include "app/core/engine_host.h"

#include "app/core/utils/safe_convert.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/common_event_handler.h"
#include "app/core/window/common_method_handler.h"
#include "app/core/window/main_window_info.h"
#include "app/core/window/main_window_methods.h"
#include "app/core/window/window_flag.h"
#include "async/spawn.h"
#include "error_guard/error_guard.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/method_channel.h"

#include <algorithm>
#include <QCoreApplication>
#include <QTimer>
#include <stdexcept>
#include <vector>

namespace qorvi::window {

namespace {

std::unique_ptr<WindowManager>& slot() {
  static std::unique_ptr<WindowManager> manager;
  return manager;
}

Json memberOf(const Json& map, const char* key) {
  if (!map.is_object()) {
    return nullptr;
  }
  const auto it = map.find(key);
  return it == map.end() ? Json() : *it;
}

void putSize(Json& out, const char* width, const char* height, const QSize& size) {
  out[width] = size.width();
  out[height] = size.height();
}

std::optional<QSize> sizeIn(const Json& json, const char* width, const char* height) {
  const auto w = core::asTOrNull<qint64>(json, width);
  const auto h = core::asTOrNull<qint64>(json, height);
  if (!w || !h) {
    return std::nullopt;
  }
  return QSize(static_cast<int>(*w), static_cast<int>(*h));
}

std::optional<bool> flagIn(const Json& json, const char* key) {
  const Json value = memberOf(json, key);
  return value.is_boolean() ? std::optional<bool>(value.get<bool>()) : std::nullopt;
}

}  // namespace

void setupMainWindow() {
  ErrorGuard::instance().setWindowFlag(QString::fromLatin1(kMainWindowFlag));
  core::EngineHost::routeUncaughtToGuard();
  WindowManager::instance().setup();
}

Json windowCallPayload(const QString& call, Json arguments) {
  return Json{{"call", json::str(call)}, {"args", std::move(arguments)}};
}

Json WindowOptions::toJson() const {
  Json out = Json::object();
  if (size.isValid()) {
    putSize(out, "width", "height", size);
  }
  if (minimumSize) {
    putSize(out, "minWidth", "minHeight", *minimumSize);
  }
  if (maximumSize) {
    putSize(out, "maxWidth", "maxHeight", *maximumSize);
  }
  if (resizable) {
    out["resizable"] = *resizable;
  }
  if (fullScreenable) {
    out["fullScreenable"] = *fullScreenable;
  }
  if (aspectRatio) {
    out["aspectRatio"] = *aspectRatio;
  }
  if (title) {
    out["title"] = title->toStdString();
  }
  out["center"] = center;
  return out;
}

WindowOptions WindowOptions::fromJson(const Json& json) {
  WindowOptions options;
  options.size = sizeIn(json, "width", "height").value_or(QSize());
  options.minimumSize = sizeIn(json, "minWidth", "minHeight");
  options.maximumSize = sizeIn(json, "maxWidth", "maxHeight");
  options.resizable = flagIn(json, "resizable");
  options.fullScreenable = flagIn(json, "fullScreenable");
  if (const Json ratio = memberOf(json, "aspectRatio"); ratio.is_number() && ratio.get<double>() > 0) {
    options.aspectRatio = ratio.get<double>();
  }
  if (const Json title = memberOf(json, "title"); title.is_string()) {
    options.title = QString::fromStdString(title.get<std::string>());
  }
  options.center = flagIn(json, "center").value_or(true);
  return options;
}

WindowManager& WindowManager::instance() {
  if (!slot()) {
    slot().reset(new WindowManager());
  }
  return *slot();
}

void WindowManager::resetInstance() { slot().reset(); }

WindowManager::WindowManager() { _openWindows.append({kMainWindowId, WindowTypeInfo{MainWindowInfo::kType, nullptr}}); }

MultiWindowChannel& WindowManager::channel() {
  if (!_channel) {
    host::BinaryMessenger* messenger = host::defaultMessenger();
    if (messenger == nullptr) {
      throw std::logic_error("the window channel needs the engine's messenger");
    }
    _channel = std::make_unique<MultiWindowChannel>(*messenger);
  }
  return *_channel;
}

void WindowManager::attachMessenger(host::BinaryMessenger& messenger) {
  _channel = std::make_unique<MultiWindowChannel>(messenger);
  if (_receiverInstalled) {
    _receiverInstalled = false;
    installReceiver();
  }
}

void WindowManager::registerWindow(const QString& kind, WindowCreator creator) {
  if (kind.isEmpty() || !creator) {
    return;
  }
  _creators[kind] = std::move(creator);
}

bool WindowManager::isRegistered(const QString& kind) const { return _creators.contains(kind); }

std::shared_ptr<WindowInfo> WindowManager::setup(const QStringList& arguments) {
  std::shared_ptr<WindowInfo> info;
  if (arguments.isEmpty()) {
    info = std::make_shared<MainWindowInfo>();
    _currentWindowId = kMainWindowId;
    _isSubWindow = false;
  } else {
    info = windowInfoFromArguments(arguments);
    if (!info) {
      return nullptr;
    }
    _isSubWindow = true;
  }
  _currentWindowInfo = info;
  info->setupWindow();
  return info;
}

std::shared_ptr<WindowInfo> WindowManager::windowInfoFromArguments(const QStringList& arguments) {
  if (arguments.size() < 3) {
    return nullptr;
  }
  bool readable = false;
  qint64 id = arguments.at(1).toLongLong(&readable);
  if (!readable) {
    id = -1;
  }
  if (id < 0) {
    return nullptr;
  }
  std::optional<Json> description = json::parse(arguments.at(2).toUtf8());
  if (!description || !description->is_object()) {
    throw std::invalid_argument("the window description is not a JSON map");
  }
  const QString type = core::asString(*description, "type");
  const auto creator = _creators.find(type);
  if (type.isEmpty() || creator == _creators.end()) {
    return nullptr;
  }
  _currentWindowId = id;
  return creator->second(*description);
}

QCoro::Task<Json> WindowManager::invokeMethod(WMethod method, qint64 windowId) {
  // Throughout the window runtime a call's arguments are built in a statement
  // of their own: GCC 12 mishandles temporaries kept across a co_await.
  QCoro::Task<Json> answer =
      channel().invokeMethod(windowId, windowCallPayload(QStringLiteral("method"), method.toJson()));
  co_return co_await std::move(answer);
}

QCoro::Task<Json> WindowManager::invokeMethodUntilAnswered(WMethod method, qint64 windowId) {
  QCoro::Task<Json> answer =
      channel().invokeMethod(windowId, wc::Payload::encode(windowCallPayload(QStringLiteral("method"), method.toJson())), 0);
  co_return co_await std::move(answer);
}

QCoro::Task<void> WindowManager::postEvent(WEvent event, bool toMainWindow) {
  const Json payload = windowCallPayload(QStringLiteral("event"), event.toJson());
  const QList<qint64> live = co_await channel().subWindowIds();
  for (qint64 id : live) {
    sendEventTo(id, payload);
  }
  if (toMainWindow) {
    sendEventTo(kMainWindowId, payload);
  }
}

QCoro::Task<void> WindowManager::sendEventToFirstOf(QString kind, WEvent event) {
  QCoro::Task<std::optional<qint64>> found = windowIdFor(std::move(kind));
  const std::optional<qint64> id = co_await std::move(found);
  if (!id) co_return;
  if (*id == _currentWindowId) {
    if (_currentWindowInfo) {
      if (std::shared_ptr<WEventHandler> handler = _currentWindowInfo->eventHandler()) {
        QCoro::Task<void> handled = handler->onEvent(std::move(event));
        co_await std::move(handled);
      }
    }
    co_return;
  }
  channel().sendEvent(*id, windowCallPayload(QStringLiteral("event"), event.toJson()));
}

void WindowManager::sendEventTo(qint64 id, const Json& payload) {
  if (id == _currentWindowId) {
    // The sender gets its own event like every other window, on a later turn.
    QTimer::singleShot(0, this, [this, args = memberOf(payload, "args")] { dispatchEvent(args); });
    return;
  }
  channel().sendEvent(id, payload);
}

void WindowManager::installReceiver() {
  if (_receiverInstalled) {
    return;
  }
  _receiverInstalled = true;
  channel().setEventsHandler(
      [this](const host::MethodCall& call, const host::MethodResult& result) { onHostCall(call, result); });
  // The engine's messenger is destroyed after its host at exit and would then
  // withdraw this handler from a host that is gone: withdraw it while both live.
  if (QCoreApplication* app = QCoreApplication::instance()) {
    connect(app, &QCoreApplication::aboutToQuit, this, [this] {
      if (_receiverInstalled && _channel) {
        _channel->setEventsHandler({});
        _receiverInstalled = false;
      }
    });
  }
}

void WindowManager::onHostCall(const host::MethodCall& call, const host::MethodResult& result) {
  const Json& arguments = call.arguments;
  if (call.method == MultiWindowChannel::kOnCall) {
    // The sender's id is the one the hub stamped on the frame.
    const std::optional<qint64> from = core::asTOrNull<qint64>(arguments, "from");
    if (!from) {
      result.error(QStringLiteral("bad_args"), QStringLiteral("a window call without its sender"));
      return;
    }
    async::spawn(answerCall(*from, memberOf(arguments, "payload"), result));
    return;
  }
  if (call.method == MultiWindowChannel::kOnEvent) {
    result.success();
    const Json event = memberOf(arguments, "event");
    if (core::asString(event, "call") == QLatin1String("event")) {
      ErrorGuard::instance().run([&] { dispatchEvent(memberOf(event, "args")); });
    }
    return;
  }
  if (call.method == MultiWindowChannel::kOnWindowGone) {
    result.success();
    const std::optional<qint64> id = core::asTOrNull<qint64>(arguments, "windowId");
    if (id && !_isSubWindow) {
      ErrorGuard::instance().run([&] { onWindowGone(*id); });
    }
    return;
  }
  if (call.method == MultiWindowChannel::kOnWindowReady) {
    // The registry counts a window once it announces itself ("new_window").
    result.success();
    return;
  }
  result.notImplemented();
}

QCoro::Task<void> WindowManager::answerCall(qint64 from, Json payload, host::MethodResult result) {
  try {
    const QString call = core::asString(payload, "call");
    if (call == QLatin1String("event")) {
      result.success();
      dispatchEvent(memberOf(payload, "args"));
      co_return;
    }
    if (call != QLatin1String("method")) {
      result.success();
      co_return;
    }
    const WMethod method = WMethod::fromJson(memberOf(payload, "args"));
    std::shared_ptr<WMethodGroup> group;
    if (method.group == CommonMethodHandler::kGroup) {
      group = std::make_shared<CommonMethodHandler>();
    } else if (_currentWindowInfo) {
      MethodGroupTable table = _currentWindowInfo->methodGroups();
      if (auto it = table.find(method.group); it != table.end()) {
        group = it->second;
      }
    }
    // Shared state is mirrored in every window, whatever groups its kind
    // lists: a kind that names none still takes the other windows' shares.
    if (!group && method.group == ChangeNotifierWMethod::kGroup) {
      group = std::make_shared<ChangeNotifierWMethod>();
    }
    if (!group) {
      result.success();
      co_return;
    }
    QCoro::Task<Json> answer = group->onCall(from, method.name, method.data);
    Json value = co_await std::move(answer);
    result.success(std::move(value));
  } catch (const std::exception& e) {
    result.error(WindowCallError::kHandlerError, QString::fromUtf8(e.what()));
  } catch (...) {
    result.error(WindowCallError::kHandlerError, QStringLiteral("the window method failed"));
  }
}

void WindowManager::dispatchEvent(const Json& eventJson) {
  const WEvent event = WEvent::fromJson(eventJson);
  std::shared_ptr<WEventHandler> handler;
  if (event.group == CommonEventHandler::kGroup) {
    handler = std::make_shared<CommonEventHandler>();
  } else if (_currentWindowInfo) {
    handler = _currentWindowInfo->eventHandler();
  }
  if (!handler) {
    return;
  }
  // Started, not awaited; the handler lives until its task ends.
  async::spawn([handler, event]() -> QCoro::Task<void> {
    QCoro::Task<void> handled = handler->onEvent(event);
    co_await std::move(handled);
  });
}

void WindowManager::bindWindow(qint64 id, const QString& type, const Json& identify) {
  if (const auto created = _createdKinds.find(id); created != _createdKinds.end() && created->second != type) {
    // A window may announce only the kind it was created as.
    throw std::invalid_argument(
        QStringLiteral("window %1 was created as %2, not %3").arg(id).arg(created->second, type).toStdString());
  }
  const WindowTypeInfo info{type, identify};
  bool replaced = false;
  for (auto& [openId, openInfo] : _openWindows) {
    if (openId == id) {
      openInfo = info;
      replaced = true;
      break;
    }
  }
  if (!replaced) {
    _openWindows.append({id, info});
  }
  _destroyTold.erase(id);
  async::spawn(refreshOpenStatus());
  tellListeners(kBindEvent, info);
}

void WindowManager::onWindowDestroy(qint64 id) {
  if (id != kMainWindowId && !_destroyTold.insert(id).second) return;
  std::optional<WindowTypeInfo> removed;
  if (id != kMainWindowId) {
    for (qsizetype i = 0; i < _openWindows.size(); ++i) {
      if (_openWindows[i].first == id) {
        removed = _openWindows.takeAt(i).second;
        break;
      }
    }
  }
  async::spawn(refreshOpenStatus());
  tellListeners(kDestroyEvent, removed);
  const QList<std::function<void(qint64)>> destroyListeners = _destroyListeners;
  for (const auto& listener : destroyListeners) {
    listener(id);
  }
}

void WindowManager::onWindowGone(qint64 id) {
  // Only now may the id stand for another kind: a live window that said it
  // was destroyed is still the kind it was created as.
  _createdKinds.erase(id);
  if (_destroyTold.erase(id) > 0) return;
  onWindowDestroy(id);
  _destroyTold.erase(id);
}

void WindowManager::subscribe(const QString& name, const Json& extra, qint64 id) { _subscriptions[name][id] = extra; }

QCoro::Task<void> WindowManager::refreshOpenStatus() {
  if (readySubWindowIds().isEmpty()) {
    co_return;
  }
  const QList<qint64> live = co_await channel().subWindowIds();
  _openWindows.removeIf([&live](const std::pair<qint64, WindowTypeInfo>& open) {
    return open.first != kMainWindowId && !live.contains(open.first);
  });
}

QList<qint64> WindowManager::readySubWindowIds() const {
  QList<qint64> ids;
  for (const auto& [id, info] : _openWindows) {
    if (id != kMainWindowId) {
      ids << id;
    }
  }
  return ids;
}

int WindowManager::addWindowListener(WindowListener listener) {
  const int id = _nextListenerId++;
  _listeners.append({id, std::move(listener)});
  return id;
}

void WindowManager::removeWindowListener(int id) {
  _listeners.removeIf([id](const auto& entry) { return entry.first == id; });
}

void WindowManager::tellListeners(const QString& event, const std::optional<WindowTypeInfo>& info) {
  const QList<std::pair<int, WindowListener>> listeners = _listeners;
  for (const auto& [id, listener] : listeners) {
    const bool present = std::any_of(_listeners.cbegin(), _listeners.cend(), [id](const auto& e) { return e.first == id; });
    if (present) listener(event, info);
  }
}

void WindowManager::addWindowDestroyListener(std::function<void(qint64)> listener) {
  _destroyListeners.append(std::move(listener));
}

std::optional<qint64> WindowManager::firstWindowOf(const QString& kind) const {
  for (const auto& [id, info] : _openWindows) {
    if (info.type == kind) {
      return id;
    }
  }
  return std::nullopt;
}

QCoro::Task<std::optional<qint64>> WindowManager::windowIdFor(QString kind) {
  if (_isSubWindow) {
    QCoro::Task<Json> asked = MainWindowMethods::call(QStringLiteral("windowIdFor"), json::str(kind));
    const Json answer = co_await std::move(asked);
    co_return answer.is_number_integer() ? std::optional<qint64>(answer.get<qint64>()) : std::nullopt;
  }
  co_return firstWindowOf(kind);
}

QCoro::Task<bool> WindowManager::isWindowOpen(QString kind) {
  if (_isSubWindow) {
    QCoro::Task<Json> asked = MainWindowMethods::call(QStringLiteral("is_window_open"), json::str(kind));
    const Json answer = co_await std::move(asked);
    co_return answer.is_boolean() && answer.get<bool>();
  }
  const std::optional<qint64> id = firstWindowOf(kind);
  if (!id) {
    co_return false;
  }
  if (*id == kMainWindowId) {
    co_return true;
  }
  const QList<qint64> live = co_await channel().subWindowIds();
  if (live.contains(*id)) {
    co_return true;
  }
  async::spawn(refreshOpenStatus());
  co_return false;
}

QCoro::Task<void> WindowManager::bringToFront(QString kind) {
  QCoro::Task<std::optional<qint64>> found = instance().windowIdFor(std::move(kind));
  const std::optional<qint64> id = co_await std::move(found);
  if (id && *id > kMainWindowId) {
    QCoro::Task<bool> shown = WindowController(*id).show();
    co_await std::move(shown);
  }
}

QCoro::Task<void> WindowManager::bringMainToFront() {
  QCoro::Task<bool> shown = WindowController(kMainWindowId).show();
  co_await std::move(shown);
}

WindowController WindowManager::currentWindowController() { return WindowController(instance().currentWindowId()); }

QCoro::Task<void> WindowManager::closeCurrentWindow() {
  QCoro::Task<bool> closed = currentWindowController().close();
  co_await std::move(closed);
}

QCoro::Task<void> WindowManager::closeAllSubWindow() {
  WindowManager& manager = instance();
  const QList<qint64> live = co_await manager.channel().subWindowIds();
  for (qint64 id : live) {
    QCoro::Task<bool> closed = WindowController(id).close();
    co_await std::move(closed);
  }
  if (manager._webWindowsCloser) {
    const auto closer = manager._webWindowsCloser;
    co_await closer();
  }
}

QCoro::Task<void> WindowManager::closeCurrentSubWindow() {
  QCoro::Task<std::optional<qint64>> found = instance().windowIdFor(QStringLiteral("system_notice"));
  const std::optional<qint64> id = co_await std::move(found);
  if (!id || *id <= kMainWindowId) {
    co_return;
  }
  bool closed = true;
  try {
    QCoro::Task<Json> asked =
        instance().invokeMethod(WMethod{CommonMethodHandler::kCloseSelf, CommonMethodHandler::kGroup, nullptr}, *id);
    co_await std::move(asked);
  } catch (const std::exception&) {
    closed = false;
  }
  if (!closed) {
    QCoro::Task<bool> forced = WindowController(*id).close();
    co_await std::move(forced);
  }
}

QCoro::Task<bool> WindowManager::anyVisible() {
  try {
    QCoro::Task<Json> asked = instance().channel().call(QStringLiteral("anyVisible"));
    const Json answer = co_await std::move(asked);
    co_return answer.is_boolean() && answer.get<bool>();
  } catch (const WindowCallError&) {
    co_return false;
  }
}

QCoro::Task<void> WindowManager::hideAll() {
  try {
    QCoro::Task<Json> done = instance().channel().call(QStringLiteral("hideAll"));
    co_await std::move(done);
  } catch (const WindowCallError&) {
  }
}

QCoro::Task<void> WindowManager::showAll() {
  try {
    QCoro::Task<Json> done = instance().channel().call(QStringLiteral("showAll"));
    co_await std::move(done);
  } catch (const WindowCallError&) {
  }
}

QCoro::Task<qint64> WindowManager::openWindow(QString kind, Json startArguments, WindowOptions options) {
  QCoro::Task<bool> checked = isWindowOpen(kind);
  if (co_await std::move(checked)) {
    QCoro::Task<std::optional<qint64>> found = windowIdFor(kind);
    const std::optional<qint64> open = co_await std::move(found);
    if (open && *open > kMainWindowId) {
      QCoro::Task<bool> shown = WindowController(*open).show();
      co_await std::move(shown);
      co_return *open;
    }
  }
  Json description = Json::object();
  description["type"] = json::str(kind);
  if (startArguments.is_object()) {
    for (auto it = startArguments.begin(); it != startArguments.end(); ++it) {
      if (it.key() != "type") {
        description[it.key()] = it.value();
      }
    }
  }
  if (_isSubWindow) {
    Json request = Json::object();
    request["description"] = std::move(description);
    request["options"] = options.toJson();
    QCoro::Task<Json> asked = MainWindowMethods::call(QStringLiteral("open_window"), std::move(request));
    const Json id = co_await std::move(asked);
    if (!id.is_number_integer()) {
      throw WindowCallError(QStringLiteral("bad_answer"), QStringLiteral("the main window opened no window"));
    }
    co_return id.get<qint64>();
  }
  QCoro::Task<qint64> created = createWindow(std::move(description), options);
  co_return co_await std::move(created);
}

QCoro::Task<qint64> WindowManager::createWindow(Json description, WindowOptions options) {
  const QString kind = core::asString(description, "type");
  QCoro::Task<qint64> created = channel().createWindow(std::move(description));
  const qint64 id = co_await std::move(created);
  _createdKinds[id] = kind;
  // Operations sent before the window is up are held for it, in order.
  WindowController controller(id);
  std::vector<QCoro::Task<bool>> steps;
  if (options.size.isValid()) {
    steps.push_back(controller.setSize(options.size));
  }
  if (options.center) {
    steps.push_back(controller.center());
  }
  if (options.title) {
    steps.push_back(controller.setTitle(*options.title));
  }
  if (options.fullScreenable) {
    steps.push_back(controller.setFullScreenable(*options.fullScreenable));
  }
  if (options.minimumSize) {
    steps.push_back(controller.setMinimumSize(*options.minimumSize));
  }
  if (options.maximumSize) {
    steps.push_back(controller.setMaximumSize(*options.maximumSize));
  }
  if (options.resizable) {
    steps.push_back(controller.setResizable(*options.resizable));
  }
  if (options.aspectRatio) {
    steps.push_back(controller.setAspectRatio(*options.aspectRatio));
  }
  steps.push_back(controller.show());
  for (QCoro::Task<bool>& step : steps) {
    co_await std::move(step);
  }
  co_return id;
}

}  // namespace qorvi::window
