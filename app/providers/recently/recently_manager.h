// The user's recently viewed securities, most recent first, in two lists:
// stocks (symbols with a stock market suffix) and funds (every other id).
// Kept in the signed-in user's box under "recently_viewed_list" and
// "recently_fund_viewed_list", written by the main window only, and equal in
// every window (handle "recently").
//
// The lists follow the user: after a sign-in, a change of user or a sign-out
// they are read again from the box of the user now bound, and lists read
// from one box are never written into another. Writes are batched: the
// changes of a second are written once (a write commits on the main thread),
// and what is pending is written when the user changes or the manager goes.
#pragma once

#include "app/core/window/shareable_change_notifier.h"
#include "app/providers/recently/recently_msg.h"
#include "state/change_notifier.h"
#include "streams/subscription.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

namespace qorvi::providers {

class RecentlyManager final : public window::ShareableChangeNotifierMixin<state::ChangeNotifier> {
public:
  inline static const QString kHandle = QStringLiteral("recently");
  inline static const QString kStocksKey = QStringLiteral("recently_viewed_list");
  inline static const QString kFundsKey = QStringLiteral("recently_fund_viewed_list");
  static constexpr int kSaveDelayMs = 1000;

  using Listener = std::function<void(const RecentlyMsg&)>;
  using ListenerId = quint64;

  // The engine's instance, made on first use.
  [[nodiscard]] static RecentlyManager& shared();

  RecentlyManager();
  ~RecentlyManager() override;

  [[nodiscard]] QString handle() const override { return kHandle; }
  // {"stocks": [...], "funds": [...]}
  [[nodiscard]] Json sharedData() const override;
  void onDataShared(const Json& data) override;
  // Main window: reads both lists from the bound box and tells everyone.
  QCoro::Task<void> init() override;

  [[nodiscard]] const QStringList& stocks() const { return _stocks; }
  [[nodiscard]] const QStringList& funds() const { return _funds; }

  // Puts `symbol` at the front of its list (an equal entry moves there and
  // takes the new text); an empty text is ignored. By value: the text may
  // be one of the lists' own entries.
  void add(QString symbol);

  // Called in the order added.
  ListenerId addRecentlyListener(Listener listener);
  void removeRecentlyListener(ListenerId id);

  // Runs the batched write now.
  void flush();
  [[nodiscard]] bool isSavePending() const { return _savePending; }

private:
  void load();
  void send(const RecentlyMsg& message);
  void scheduleSave();
  void save();

  std::map<ListenerId, Listener> _msgListeners;
  ListenerId _nextListenerId = 1;
  QStringList _stocks;
  QStringList _funds;
  // The box the lists were read from (main window); null before the first read.
  std::optional<QString> _loadedBox;
  bool _savePending = false;
  streams::Subscription _userEvents;
};

}  // namespace qorvi::providers
