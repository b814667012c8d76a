// The main process's end of the window channel. Every sub-window is a child
// process of the same executable connected by an inherited socketpair; the
// hub starts them, routes calls and events between all windows (the main
// window is id 0), stamps every frame with its true sender, and tells
// everybody when a window goes away.
//
// Guarantees: every call gets exactly one answer, never from inside the call
// itself; frames from one sender arrive in the order sent; windowGone is
// emitted exactly once per window id; ids rise from 1 and are never reused.
#pragma once

#include "window_channel/call_result.h"
#include "window_channel/responder.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

class QProcess;

namespace qorvi::wc {

class PendingCalls;

inline constexpr qint64 kMainWindowId = 0;
inline constexpr int kDefaultCallTimeoutMs = 30000;
// The variable naming the inherited descriptor in a child's environment.
inline constexpr const char* kWindowFdVariable = "QORVI_WINDOW_FD";

class WindowHub final : public QObject {
  Q_OBJECT

public:
  // Children run as this executable with the arguments "multi_window" <id>.
  explicit WindowHub(QObject* parent = nullptr);
  // Children run as `program` with `arguments` followed by the id.
  WindowHub(QString program, QStringList arguments, QObject* parent = nullptr);
  // Kills every child and answers every pending call with PeerGone.
  ~WindowHub() override;

  // Starts a child and returns its id at once. The description reaches the
  // child as the first frame on its channel, never on its command line or in
  // its environment. A child that cannot start is reported by windowGone.
  qint64 createWindow(const Json& description);

  // Live sub-windows, ascending; the main window (0) is not among them.
  [[nodiscard]] QList<qint64> windowIds() const;
  [[nodiscard]] bool isAlive(qint64 id) const;
  // Whether the child has applied its description and said so.
  [[nodiscard]] bool isReady(qint64 id) const;
  // The child's process id, 0 when not alive.
  [[nodiscard]] qint64 processId(qint64 id) const;

  // Calls window `target` (0: this process's own call handler). `onReply`
  // runs exactly once, from the event loop. `timeoutMs` <= 0 waits as long as
  // the target lives.
  void call(qint64 target, const Json& payload, ReplyHandler onReply, int timeoutMs = kDefaultCallTimeoutMs);
  [[nodiscard]] QCoro::Task<CallResult> callAsync(qint64 target, Json payload,
                                                  int timeoutMs = kDefaultCallTimeoutMs);
  // false when there is no such window or the event does not fit in a frame.
  bool sendEvent(qint64 target, const Json& event);
  // To every live child; with `includeSelf` this process's event handler gets
  // it too (from the event loop, with sender 0). false when the event does
  // not fit in a frame.
  bool broadcast(const Json& event, bool includeSelf = false);

  // Calls and events that arrive for the main window, with the sender's id.
  void setCallHandler(CallHandler handler);
  void setEventHandler(EventHandler handler);

  // Window operations. A child gets them once it is ready, in the order
  // given. false when the window is not alive.
  bool show(qint64 id);
  bool hide(qint64 id);
  bool focus(qint64 id);
  bool center(qint64 id);
  bool setFrame(qint64 id, const QRect& frame);
  bool setSize(qint64 id, const QSize& size);
  bool setTitle(qint64 id, const QString& title);
  // Any other operation: an object whose "op" names it.
  bool control(qint64 id, const Json& op);
  // Asks the window to close itself; it is gone when its process ends.
  bool close(qint64 id);
  // Ends the window's process at once.
  bool kill(qint64 id);
  void hideAll();
  void showAll();

  // Visibility as the children report it, plus the main window's own.
  [[nodiscard]] bool isVisible(qint64 id) const;
  [[nodiscard]] bool anyVisible() const;
  void setMainVisible(bool visible);

Q_SIGNALS:
  void windowReady(qint64 id);
  void windowGone(qint64 id, const QString& reason);
  void visibilityChanged(qint64 id, bool visible);
  void anyVisibleChanged(bool anyVisible);

private:
  struct Child;

  [[nodiscard]] Child* find(qint64 id) const;
  void onFrame(qint64 id, Json frame);
  void onChildCall(qint64 id, Json& frame);
  void onChildEvent(qint64 id, Json& frame, bool broadcast);
  void onSocketClosed(qint64 id, const QString& reason, bool broken);
  void onProcessFinished(qint64 id, int exitCode, bool crashed);
  void onProcessFailed(qint64 id, const QString& error);
  void sendReply(qint64 id, qint64 seq, const CallResult& result);
  bool sendControl(Child& child, const Json& op);
  void setChildReady(Child& child);
  void setChildVisible(Child& child, bool visible);
  // Takes the child out of every table and fails what waits on it; false
  // when it was not alive.
  bool detach(qint64 id);
  // Detaches and announces now; the process, if still running, is killed.
  void retire(qint64 id, const QString& reason);
  // Detaches now and announces once the process's exit explains why.
  void retireAfterExit(qint64 id, const QString& fallbackReason);
  void announceGone(qint64 id, const QString& reason);
  void sendWindowList();
  void dispatchLocalCall(qint64 seq, Json payload);
  template <typename Fn>
  void trackVisibility(Fn change);

  QString _program;
  QStringList _arguments;
  qint64 _nextId = 1;
  std::map<qint64, std::unique_ptr<Child>> _children;
  // Every started process not yet reaped, live or on its way out.
  std::map<qint64, QProcess*> _processes;
  // Children whose channel closed, waiting for the exit that says why.
  std::map<qint64, QString> _awaitingExit;
  PendingCalls* _pending = nullptr;
  CallHandler _callHandler;
  EventHandler _eventHandler;
  bool _mainVisible = false;
  bool _destroying = false;
};

}  // namespace qorvi::wc
