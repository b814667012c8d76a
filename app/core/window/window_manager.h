// The one object in every engine that knows which window this engine is,
// builds a window's description from its start arguments, sends window
// methods and events, and, in the main window, keeps the registry of open
// sub-windows (filled by the sub-windows themselves when they start).
#pragma once

#include "app/core/window/multi_window_channel.h"
#include "app/core/window/w_method.h"
#include "app/core/window/window_controller.h"
#include "app/core/window/window_info.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <utility>

namespace qorvi::host {
class BinaryMessenger;
struct MethodCall;
class MethodResult;
}  // namespace qorvi::host

namespace qorvi::window {

inline constexpr qint64 kMainWindowId = 0;

// How a newly created window is framed before it is shown.
struct WindowOptions {
  QSize size;  // invalid: as the plug-in creates it
  std::optional<QSize> minimumSize;
  std::optional<QSize> maximumSize;
  std::optional<bool> resizable;
  std::optional<bool> fullScreenable;
  // Width over height, kept while the user resizes the window.
  std::optional<double> aspectRatio;
  // The native title given at creation (the window's page sets its own later).
  std::optional<QString> title;
  bool center = true;

  [[nodiscard]] Json toJson() const;
  [[nodiscard]] static WindowOptions fromJson(const Json& json);
};

class WindowManager final : public QObject {
  Q_OBJECT

public:
  // Builds a kind's description from its start arguments (the whole map).
  using WindowCreator = std::function<std::shared_ptr<WindowInfo>(const Json& arguments)>;
  // Hears "bind" with the new entry and "onWindowDestroy" with the removed
  // one (nothing when there was none).
  using WindowListener = std::function<void(const QString& event, const std::optional<WindowTypeInfo>& info)>;
  using OpenWindows = QList<std::pair<qint64, WindowTypeInfo>>;

  inline static const QString kBindEvent = QStringLiteral("bind");
  inline static const QString kDestroyEvent = QStringLiteral("onWindowDestroy");

  [[nodiscard]] static WindowManager& instance();
  // Drops this engine's manager (tests that start over).
  static void resetInstance();

  // The plug-in's channel, over the engine's default messenger unless one
  // was attached first.
  [[nodiscard]] MultiWindowChannel& channel();
  void attachMessenger(host::BinaryMessenger& messenger);

  [[nodiscard]] std::shared_ptr<WindowInfo> currentWindowInfo() const { return _currentWindowInfo; }
  // 0 in the main window; the id of its start arguments in a sub-window.
  [[nodiscard]] qint64 currentWindowId() const { return _currentWindowId; }
  // Whether this engine is a sub-window (set up from start arguments).
  [[nodiscard]] bool isSubWindow() const { return _isSubWindow; }

  // Registers the creator of a kind; an empty kind is ignored, a kind
  // registered again gets the new creator. Kinds are registered at start-up,
  // before setup, in every engine.
  void registerWindow(const QString& kind, WindowCreator creator);
  [[nodiscard]] bool isRegistered(const QString& kind) const;

  // No arguments: the main window (a MainWindowInfo). Otherwise the
  // description the arguments name, or nothing. The description found
  // becomes current and its setupWindow runs. Throws when the third argument
  // is not JSON.
  std::shared_ptr<WindowInfo> setup(const QStringList& arguments = {});
  // "multi_window", the id, the JSON map with "type": the kind's description
  // when the id reads as 0 or more and the kind is registered (the current
  // window id becomes that id), nothing otherwise.
  std::shared_ptr<WindowInfo> windowInfoFromArguments(const QStringList& arguments);

  // Sends `method` to `windowId` and yields what its group answered. A window
  // that cannot answer fails the call with WindowCallError.
  [[nodiscard]] QCoro::Task<Json> invokeMethod(WMethod method, qint64 windowId = kMainWindowId);
  // The same, waiting as long as the target window lives (its own deadlines
  // bound the work): no channel time-out.
  [[nodiscard]] QCoro::Task<Json> invokeMethodUntilAnswered(WMethod method, qint64 windowId = kMainWindowId);
  // To every live sub-window, the sender included, then to the main window
  // when `toMainWindow`. The sends are issued, not awaited.
  QCoro::Task<void> postEvent(WEvent event, bool toMainWindow);

  // The registry (main window).
  void bindWindow(qint64 id, const QString& type, const Json& identify);
  // Removes the window's entry (a window may say so of itself); it stays the
  // kind it was created as. The listeners hear of each window's end once:
  // the end of its process after it said so itself is not told again.
  void onWindowDestroy(qint64 id);
  // The hub reports the window's process gone: its entry and its created kind go.
  void onWindowGone(qint64 id);
  void subscribe(const QString& name, const Json& extra, qint64 id);
  [[nodiscard]] const std::map<QString, std::map<qint64, Json>>& eventSubscriptions() const { return _subscriptions; }
  // Removes every registered sub-window the plug-in no longer lists.
  QCoro::Task<void> refreshOpenStatus();
  // Registered sub-windows, in registration order.
  [[nodiscard]] QList<qint64> readySubWindowIds() const;
  [[nodiscard]] const OpenWindows& openWindows() const { return _openWindows; }
  // Its id, for removeWindowListener.
  int addWindowListener(WindowListener listener);
  // A removed listener is not called again, not even later in a dispatch
  // under way.
  void removeWindowListener(int id);
  // Hears the id of every window whose entry is removed ("onWindowDestroy"),
  // registered or not.
  void addWindowDestroyListener(std::function<void(qint64 id)> listener);

  // The first registered window of `kind` (asks the main window from a sub-window).
  [[nodiscard]] QCoro::Task<std::optional<qint64>> windowIdFor(QString kind);
  [[nodiscard]] QCoro::Task<bool> isWindowOpen(QString kind);
  // An event to the first window of `kind` alone (this engine's own handler
  // when it is that window); dropped when none is open.
  QCoro::Task<void> sendEventToFirstOf(QString kind, WEvent event);

  static QCoro::Task<void> bringToFront(QString kind);
  static QCoro::Task<void> bringMainToFront();
  [[nodiscard]] static WindowController currentWindowController();
  static QCoro::Task<void> closeCurrentWindow();
  // Closes every live sub-window, one after the other, then the
  // embedded-browser windows.
  static QCoro::Task<void> closeAllSubWindow();
  // Closes the system-notice window when one is open.
  static QCoro::Task<void> closeCurrentSubWindow();

  // Every window at once (main window; a sub-window gets false / nothing).
  static QCoro::Task<bool> anyVisible();
  static QCoro::Task<void> hideAll();
  static QCoro::Task<void> showAll();

  // Opening a window of a kind: the open one is brought to the front and its
  // id yielded; otherwise a window is created from {"type": kind, ...start
  // arguments}, framed by `options` and shown. A sub-window has the main
  // window create it.
  QCoro::Task<qint64> openWindow(QString kind, Json startArguments, WindowOptions options);
  // The main window's creation of a window (also for a sub-window's request).
  QCoro::Task<qint64> createWindow(Json description, WindowOptions options);

  // Closes the embedded-browser windows at the end of closeAllSubWindow.
  void setWebWindowsCloser(std::function<QCoro::Task<void>()> closer) { _webWindowsCloser = std::move(closer); }

private:
  WindowManager();

  friend class WindowInfo;
  void installReceiver();
  void onHostCall(const host::MethodCall& call, const host::MethodResult& result);
  QCoro::Task<void> answerCall(qint64 from, Json payload, host::MethodResult result);
  void dispatchEvent(const Json& eventJson);
  void tellListeners(const QString& event, const std::optional<WindowTypeInfo>& info);
  void sendEventTo(qint64 id, const Json& payload);
  [[nodiscard]] std::optional<qint64> firstWindowOf(const QString& kind) const;

  std::unique_ptr<MultiWindowChannel> _channel;
  std::shared_ptr<WindowInfo> _currentWindowInfo;
  qint64 _currentWindowId = kMainWindowId;
  bool _isSubWindow = false;
  bool _receiverInstalled = false;
  std::map<QString, std::map<qint64, Json>> _subscriptions;
  std::map<QString, WindowCreator> _creators;
  OpenWindows _openWindows;
  // The kind each window was created as here, to check its announcement.
  std::map<qint64, QString> _createdKinds;
  // Windows whose end the listeners heard while their process still runs.
  std::set<qint64> _destroyTold;
  QList<std::pair<int, WindowListener>> _listeners;
  int _nextListenerId = 1;
  QList<std::function<void(qint64)>> _destroyListeners;
  std::function<QCoro::Task<void>()> _webWindowsCloser;
};

// The main window's part of the start-up: marks this engine as the main
// window (the error guard's "windowFlag" "main") and sets up its window
// manager, so that sub-windows can call it from their first moment.
void setupMainWindow();

// The payload of a window call or event: {"call": "method" | "event", "args": ...}.
[[nodiscard]] Json windowCallPayload(const QString& call, Json arguments);

}  // namespace qorvi::window
