// The compact, live tick list of one security: rows oldest first, the view
// kept at its newest end (the bottom) while the user has not scrolled away,
// older pages loaded when the top comes near, and a "回到最新" bar while the
// newest tick is out of view. Pushes append one row and lay out no other.
// While shown, a refresh of the window reloads the newest ticks.
#pragma once

#include "app/core/base/loadable_mixin.h"
#include "app/module/utils/ticks/tick_list.h"
#include "app/quote/data/quote_enums.h"
#include "app/quote/http/quote_request.h"
#include "async/generation.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app/widgets/stack/slot.h"
#include "app/widgets/table/grid_view.h"
#include "frame/ticker.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::quote {
struct Dispatcher;
}

namespace qorvi::module::ticks {

class TickRowsModel;

// The tick page fetch (symbol, session, page size, cursor "tickerId" and
// "time"); the quote service's by default, replaced in benches.
using TradeListFetch = std::function<QCoro::Task<quote::QuoteResult<std::vector<quote::TradeModel>>>(
    QString, quote::USTradePhaseType, int, std::optional<QString>, std::optional<QString>)>;
[[nodiscard]] TradeListFetch defaultTradeListFetch();

// Whether a pushed tick belongs to a list shown for `phase` (US sessions).
[[nodiscard]] bool acceptsSession(const QString& symbol, std::optional<quote::USTradePhaseType> phase,
                                  const quote::TradeModel& tick);

class Ticks final : public QWidget, public base::LoadableMixin {
  Q_OBJECT

public:
  static constexpr int kReloadPageSize = 100;
  static constexpr int kOlderPageSize = 20;

  Ticks(QString symbol, std::optional<quote::USTradePhaseType> phase, QWidget* parent = nullptr,
        TradeListFetch fetch = defaultTradeListFetch(), int cap = TickList::kDefaultCap);
  ~Ticks() override;

  // Another security or session: the held ticks go, then a reload.
  void setSymbol(QString symbol, std::optional<quote::USTradePhaseType> phase);
  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] std::optional<quote::USTradePhaseType> phase() const { return _phase; }

  QCoro::Task<bool> loadData() override;
  // The newest page; false when not applied (failed, or a newer reload ran).
  QCoro::Task<bool> _reloadData();
  // One page of older ticks in front; nothing while one is loading.
  QCoro::Task<bool> _loadMoreData();
  // Jumps to the newest tick.
  void _tryScrollToBottom();

  // A push of the quote socket (trades of this security only).
  void onQuoteChanged(const quote::Dispatcher& dispatcher);
  // One pushed tick.
  void applyPush(const quote::TradeModel& tick);

  [[nodiscard]] const TickList& ticks() const { return _ticks; }
  [[nodiscard]] bool nearNewest() const { return _nearNewest; }
  [[nodiscard]] bool isLoading() const { return _loading; }
  [[nodiscard]] const std::optional<QString>& lastPushedKey() const { return _lastPushed; }
  [[nodiscard]] table::GridView* view() const { return _view; }
  [[nodiscard]] QWidget* goNewestBar() const { return _goNewest; }
  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _subscribe; }
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }

Q_SIGNALS:
  // The held ticks changed (reload, page, push).
  void ticksChanged();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void onScrolled();
  void setNearNewest(bool nearNewest);
  void followNewest();
  void subscribeParams();
  void seedFromCache();
  void setRowMaker();
  void rebuild();
  void updateSlot();

  QString _symbol;
  std::optional<quote::USTradePhaseType> _phase;
  TradeListFetch _fetch;
  TickList _ticks;
  std::unique_ptr<TickRowsModel> _model;
  bool _nearNewest = true;
  bool _loading = false;
  // Moves the view to the newest tick on the window's next frame, in the
  // same repaint as the row pulses of that frame.
  std::unique_ptr<frame::Ticker> _follow;
  QPointer<frame::FrameClock> _followClock;
  QPointer<QWidget> _followWindow;
  std::optional<QString> _lastPushed;
  // The latest reload and the security the answers are for.
  async::Generation _reloads;
  // The security the answers in flight are for: a new one drops them.
  std::uint64_t _securityEpoch = 0;
  QPointer<table::GridView> _view;
  QPointer<QWidget> _goNewest;
  QPointer<ui::RefreshContainer> _refresh;
  QPointer<ui::BatchAssetSubscribe> _subscribe;
  QPointer<ui::Slot> _slot;
};

}  // namespace qorvi::module::ticks
