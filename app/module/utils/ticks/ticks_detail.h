// The full tick list of the tick page: a column header over 40-px rows, the
// oldest tick at the top and the newest at the bottom. Pulling the list past
// its top loads an older page in front while the rows in view stay where they
// are; a push at the bottom scrolls to it (250 ms, ease-out).
#pragma once

#include "app/core/base/loadable_mixin.h"
#include "app/module/utils/ticks/tick_detail_header.h"
#include "app/module/utils/ticks/tick_list.h"
#include "app/module/utils/ticks/ticks.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/table/grid_view.h"
#include "animation/animation_controller.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::module::ticks {

class TickRowsModel;

class TicksDetail final : public QWidget, public base::LoadableMixin {
  Q_OBJECT

public:
  static constexpr int kPageSize = 20;

  // `initialTicks` newest first; given, the list starts with them and
  // requests nothing.
  TicksDetail(QString symbol, std::optional<quote::USTradePhaseType> phase,
              std::optional<std::vector<quote::TradeModel>> initialTicks = std::nullopt, QWidget* parent = nullptr,
              TradeListFetch fetch = defaultTradeListFetch(), int cap = TickList::kDefaultCap);
  ~TicksDetail() override;

  void setSymbol(QString symbol, std::optional<quote::USTradePhaseType> phase);
  QCoro::Task<bool> loadData() override { return _reloadData(); }
  // The newest page in place of the held ticks; nothing while loading.
  QCoro::Task<bool> _reloadData();
  // One page of older ticks in front (the anchor tick dropped).
  QCoro::Task<bool> _loadMoreData();
  void _tryScrollToBottom(bool animated = false);
  void applyPush(const quote::TradeModel& tick);

  [[nodiscard]] const TickList& ticks() const { return _ticks; }
  [[nodiscard]] bool atBottom() const { return _atBottom; }
  [[nodiscard]] bool isLoading() const { return _loading; }
  [[nodiscard]] int runningScrolls() const { return _runningScrolls; }
  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] table::GridView* view() const { return _view; }
  [[nodiscard]] TickDetailHeader* header() const { return _header; }

Q_SIGNALS:
  void ticksChanged();

private:
  void onScrolled();
  void subscribeParams();
  void setRowMaker();
  void rebuild();
  void settleTop();

  QString _symbol;
  std::optional<quote::USTradePhaseType> _phase;
  TradeListFetch _fetch;
  TickList _ticks;
  std::unique_ptr<TickRowsModel> _model;
  bool _atBottom = true;
  bool _loading = false;
  int _runningScrolls = 0;
  // The animated scroll to the newest tick, on the window's frame clock so
  // it lands in the frames that paint the rows' flashes; it runs from
  // `_scrollFrom` to the bottom as it is at each frame.
  std::unique_ptr<animation::AnimationController> _scroll;
  QPointer<frame::FrameClock> _scrollClock;
  int _scrollFrom = 0;
  // The security the answers in flight are for: a new one drops them.
  std::uint64_t _securityEpoch = 0;
  QPointer<TickDetailHeader> _header;
  QPointer<table::GridView> _view;
  QPointer<ui::BatchAssetSubscribe> _subscribe;
};

}  // namespace qorvi::module::ticks
