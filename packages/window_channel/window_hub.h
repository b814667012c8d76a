// The main process's end of the window channel. Every sub-window is a child
// process of the same executable connected by an inherited socketpair; the
// hub starts them, routes calls and events between all windows (the main
// window is id 0), stamps every frame with its true sender, and tells
// everybody when a window goes away.
//
// Guarantees: every call gets exactly one answer, never from inside the call
// itself; frames from one sender arrive in the order sent; windowGone is
// emitted exactly once per window id; ids rise from 1 and are never reused.
// The sender the receiver sees is the one the hub stamped: a child cannot
// pass for another window, and only the window a call went to can answer it
// (an answer from any other is dropped).
//
// The hub reads frame headers only. Payloads travel as the sender encoded
// them, to be decoded by their receiver alone (see Payload): a child's
// payload that does not decode, or nests deeper than kMaxPayloadDepth, is
// refused there as a protocol error of that child: a call answered
// BadPayload, an event dropped and logged. The hub and every other window
// carry on.
//
// Window operations given before a child is ready are held for it, at most
// kMaxHeldOperations; beyond that the operation fails (false) and is logged.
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
#include <functional>
#include <map>
#include <memory>

class QProcess;
class QTimer;

namespace qorvi::wc {

class FrameSocket;
class PendingCalls;
struct Frame;
struct FrameHeader;

inline constexpr qint64 kMainWindowId = 0;
inline constexpr int kDefaultCallTimeoutMs = 30000;
// The variable naming the inherited descriptor in a child's environment.
inline constexpr const char* kWindowFdVariable = "QORVI_WINDOW_FD";
// Set in a spare child's environment: it waits, however long, for the window
// it will become (see WindowHub::keepSpare).
inline constexpr const char* kWindowSpareVariable = "QORVI_WINDOW_SPARE";
// Operations a window that is not ready yet may have waiting for it, on
// either end of its channel; a window that lets more pile up is stuck.
inline constexpr std::size_t kMaxHeldOperations = 4096;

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
  // Ids from here on are at least `next` (ids never go down or repeat).
  void raiseNextId(qint64 next);
  // Keeps one child started ahead of need, `delayMs` from now and again a
  // little after each one is taken: the next window of any kind becomes that
  // process, which has already paid for its start. Until taken a spare has no
  // id, is in no window list and gets nothing but its description. A spare
  // that dies unused is replaced a few times, then no more. Off by default.
  void keepSpare(bool keep, int delayMs = 0);
  // The waiting spare's process id, 0 when there is none (tests).
  [[nodiscard]] qint64 spareProcessId() const;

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
  void call(qint64 target, Payload payload, PayloadReplyHandler onReply, int timeoutMs = kDefaultCallTimeoutMs);
  [[nodiscard]] QCoro::Task<CallResult> callAsync(qint64 target, Json payload,
                                                  int timeoutMs = kDefaultCallTimeoutMs);
  // false when there is no such window or the event does not fit in a frame.
  bool sendEvent(qint64 target, const Json& event);
  bool sendEvent(qint64 target, Payload event);
  // To every live child; with `includeSelf` this process's event handler gets
  // it too (from the event loop, with sender 0). false when the event does
  // not fit in a frame.
  bool broadcast(const Json& event, bool includeSelf = false);
  bool broadcast(Payload event, bool includeSelf = false);

  // Calls and events that arrive for the main window, with the sender's id;
  // the Payload forms get them undecoded. A later handler replaces an earlier one.
  void setCallHandler(CallHandler handler);
  void setEventHandler(EventHandler handler);
  void setPayloadCallHandler(PayloadCallHandler handler);
  void setPayloadEventHandler(PayloadEventHandler handler);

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
  // Every window, the main window included (through the control set below):
  // "show or hide all" acts on what "any visible" counts.
  void hideAll();
  void showAll();
  // How the main process shows (true) or hides its own window; unset, the
  // two above reach the children only.
  void setMainWindowControl(std::function<void(bool visible)> control) { _mainControl = std::move(control); }

  // Tests: sees the payload bytes of every frame this process sends to a
  // child, as they go on the wire; empty stops.
  static void setOutgoingTap(std::function<void(const QByteArray& payload)> tap);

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
  struct Launched;

  // Starts the program with a fresh channel; `slot` holds the id the child
  // answers to, 0 while it is a spare.
  [[nodiscard]] Launched launch(const std::shared_ptr<qint64>& slot, QString* error);
  void startSpare();
  void scheduleSpare(int delayMs);
  // The spare ended or misbehaved before it was taken.
  void dropSpare(bool replace);
  [[nodiscard]] Child* find(qint64 id) const;
  void onFrame(qint64 id, Frame frame);
  void onChildCall(qint64 id, Frame& frame);
  void onChildEvent(qint64 id, Frame& frame, bool broadcast);
  void onChildReply(qint64 id, const Frame& frame);
  void onSocketClosed(qint64 id, const QString& reason, bool broken);
  void onProcessFinished(qint64 id, int exitCode, bool crashed);
  void onProcessFailed(qint64 id, const QString& error);
  void sendReply(qint64 id, qint64 seq, const PayloadResult& result);
  bool sendControl(Child& child, const Json& op);
  bool sendToAll(const FrameHeader& header, const QByteArray& payload, qint64 except = -1);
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
  void dispatchLocalCall(qint64 seq, const Payload& payload);
  void dispatchLocalEvent(qint64 from, Payload event);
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
  PayloadCallHandler _callHandler;
  PayloadEventHandler _eventHandler;
  bool _mainVisible = false;
  std::function<void(bool)> _mainControl;
  bool _destroying = false;
  bool _keepSpare = false;
  int _spareFailures = 0;
  QProcess* _spareProcess = nullptr;
  FrameSocket* _spareSocket = nullptr;
  std::shared_ptr<qint64> _spareSlot;
  QTimer* _spareTimer = nullptr;
};

}  // namespace qorvi::wc
