// The model of one index card of the quote centre: its symbol and kind, the
// controller of its mini chart and the cached snapshot it shows. Made, it
// shows the cache at once and starts a fetch of its quote; each refresh
// fetches again, reloads the chart and notifies.
#pragma once

#include "app/module/main/pages/quote/components/overview_type.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <vector>

namespace qorvi::kline {
class KlineChartController;
}

namespace qorvi::quote {
struct SnapshotModel;
}

namespace qorvi::module::main {

class KLineOverviewViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  KLineOverviewViewModel(QString symbol, OverviewType type, QObject* parent = nullptr);
  ~KLineOverviewViewModel() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] OverviewType type() const { return _type; }
  [[nodiscard]] kline::KlineChartController& chartController() const { return *_chartController; }
  // Never null: the cache makes an empty one for a symbol it does not know.
  [[nodiscard]] const std::shared_ptr<quote::SnapshotModel>& snapshot() const { return _snapshot; }

  // The index quote (an index) or the stock quote (an ETF) over HTTP, then
  // the cache's snapshot, the chart's reload and a notification. A failed
  // fetch leaves the cached values and still reloads and notifies.
  QCoro::Task<void> refreshQuote();
  // The attached chart's own pushes; nothing until a chart is attached.
  void subscribeQuote();
  void unsubscribeQuote();

  // refreshQuote of every model at once; completes when all have.
  static QCoro::Task<void> refreshAll(std::vector<KLineOverviewViewModel*> models);

  // Quote fetches started so far.
  [[nodiscard]] int fetches() const { return _fetches; }

private:
  QString _symbol;
  OverviewType _type;
  std::unique_ptr<kline::KlineChartController> _chartController;
  std::shared_ptr<quote::SnapshotModel> _snapshot;
  int _fetches = 0;
};

}  // namespace qorvi::module::main
