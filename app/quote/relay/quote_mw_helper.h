// The quote relay between windows: the window-method group "quote_server".
//
// Only the main window holds market sockets. A sub-window's observers are
// registered in the main window ("addObserver", "updateObserver",
// "removeObserver"), where an MWChannelObserver stands in for each; a push it
// matches travels back to the owning window only, with its raw frame, which
// that window decodes into its own quote cache before calling its observer.
// Quote resets and socket states travel the same way. Sub-windows' market-data
// HTTP requests are sent by the main window's adapters ("requestByType").
//
// Pushes to one window are gathered for one turn of the main window's event
// loop and cross as one "onQuoteChanges" call (a lone frame for one observer
// as the plain "onQuoteChanged"): the frames in the order they came, each
// once with the ids of that window's observers it matched (each
// "onQuoteChanged" costs a channel round trip, which at thousands of pushes
// a second is what limits a sub-window). A reset or socket state for a window
// sends what is gathered for it first, so the window sees everything in order.
//
// Nothing that identifies the user crosses: the main window's adapters add the
// token, and an answer crosses without its headers. The main window records
// which window registered each relay observer (the id the channel stamped),
// accepts removals only from that window and drops all of a window's relay
// observers when the window is destroyed or its process dies.
#pragma once

#include "app/core/window/w_method_group.h"
#include "app/quote/relay/mw_channel_observer.h"
#include "app/quote/socket/observer_hub.h"
#include "app/quote/socket/socket_manager.h"
#include "app_core/request/http_types.h"

#include <QHash>
#include <QString>
#include <map>
#include <memory>

namespace qorvi::quote {

class QuoteMWHelper final : public window::WMethodGroup,
                            public SubWindowObserverRelay,
                            public detail::ObserverDeathListener,
                            public std::enable_shared_from_this<QuoteMWHelper> {
public:
  inline static const QString kGroup = QStringLiteral("quote_server");

  // One per engine.
  [[nodiscard]] static std::shared_ptr<QuoteMWHelper> shared();

  // Main window: the group in the main window's table, and the clean-up of a
  // destroyed window's relay observers.
  static void registerInMainWindow();
  // Sub-window: observer registrations and market-data HTTP requests go
  // through the main window. The window kinds that show quotes also put
  // shared() under kGroup in their own method tables to receive pushes.
  static void installInSubWindow();

  // ---- sub-window side ----
  void addObserver(SocketObserver& observer) override;
  // One registration (the latest), or all of them with `rmAll`.
  void removeObserver(SocketObserver& observer, bool rmAll) override;
  void setSubscriptions(SocketObserver& observer, std::vector<Subscriber> subscriptions) override;
  // Opens an action batch in the main window ahead of the registrations
  // that follow (the channel keeps their order).
  void batchAction() override;
  // The main window's answer to a relayed request, or its failure.
  QCoro::Task<app_core::request::HttpResult> requestByType(QString key, Json request);

  // ---- main side ----
  void onQuoteChanged(qint64 windowId, const QString& observerId, const Dispatcher& dispatcher);
  void onQuoteResetRefresh(qint64 windowId, const QString& observerId, MarketType market);
  void onConnectStatusChanged(qint64 windowId, const QString& observerId, MarketType market,
                              ChannelConnectionState state);
  // Every relay observer of the window leaves the registry (rmAll), which
  // withdraws what only they needed.
  void removeWindow(qint64 windowId);
  [[nodiscard]] int relayObserverCount() const { return static_cast<int>(_mwChannelObservers.size()); }

  // Both sides.
  [[nodiscard]] QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;

  // Forgets every observer of both sides (tests).
  void resetForTesting();

  QuoteMWHelper() = default;

private:
  struct SubWindowEntry {
    std::shared_ptr<detail::ObserverLife> life;
    // Order of registration: ids are random, so "the latest" is the highest.
    quint64 sequence = 0;
  };
  struct RelayEntry {
    std::shared_ptr<MWChannelObserver> observer;
    ObserverToken token;
  };

  void observerDestroyed(quint64 observerId) override;
  // Every registration of the observer, each withdrawn in the main window.
  void removeAllOf(quint64 lifeId);
  void sendToMain(const QString& name, Json data);
  void sendToWindow(qint64 windowId, const QString& name, Json data);
  // Pushes gathered for a window: sends them now; all windows on the next turn.
  void flushPushes(qint64 windowId);
  void flushAllPushes();
  [[nodiscard]] SocketObserver* subWindowObserver(const Json& data) const;

  Json mainAddObserver(qint64 from, const Json& data);
  Json mainUpdateObserver(qint64 from, const Json& data);
  Json mainRemoveObserver(qint64 from, const Json& data);
  QCoro::Task<Json> mainRequestByType(Json data);
  Json subReplay(const Json& data);
  Json subReplayBatch(const Json& data);

  // Sub-window: observer id → the observer's life (never the observer: it may go first).
  std::map<QString, SubWindowEntry> _observers;
  quint64 _nextSequence = 0;
  // Main window: observer id → its relay observer and registration.
  std::map<QString, RelayEntry> _mwChannelObservers;
  // Main window: pushes not sent yet, per window, in arrival order.
  struct PendingPush {
    MessageRespCmd cmd;
    MarketType market;
    QByteArray originData;
    Json observerIds;
  };
  struct PendingWindow {
    std::vector<PendingPush> pushes;
    qsizetype bytes = 0;
  };
  std::map<qint64, PendingWindow> _pending;
  bool _flushQueued = false;
};

}  // namespace qorvi::quote
