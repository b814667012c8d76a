// The Hong Kong broker queue of one security: which brokers stand at the best
// bid (left) and the best ask (right), one pair per row down to the chosen
// depth, over the order book's two-tone background. Painted rows, no widget
// per row: a new queue repaints only the rows whose pair changed.
//
// It shows the cached queue at once, fetches the queue over HTTP and follows
// the broker pushes while its part of the screen is visible. An answer that
// left before a push was applied is older than what is shown and is dropped
// (the fetch still counts as a success for the caller).
#pragma once

#include "app/core/base/loadable_mixin.h"
#include "app/core/profile/app_profile.h"
#include "app/quote/models/broker_models.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <utility>

namespace qorvi::ui {
class BatchAssetSubscribe;
}

namespace qorvi::module::handicap {

class HandicapBrokerRows;

class HandicapBroker final : public QWidget, public base::LoadableMixin {
  Q_OBJECT

public:
  HandicapBroker(QString symbol, profile::Level depth, QWidget* parent = nullptr);
  ~HandicapBroker() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] profile::Level depth() const { return _depth; }
  // Another depth: as many rows as it gives.
  void setDepth(profile::Level depth);

  // The loadable child's reload: the queue over HTTP. False when the request
  // failed; what is shown then stays.
  QCoro::Task<bool> loadData() override;

  // The queue shown.
  [[nodiscard]] const quote::BrokerListModel& queue() const { return _queue; }
  [[nodiscard]] int rowCount() const { return profile::depth(_depth); }
  // Row `index`: the index-th buy and sell entries, empty where a side has none.
  [[nodiscard]] std::pair<quote::BrokerDetail, quote::BrokerDetail> pairAt(int index) const;
  // Buy number, buy name, sell number, sell name of row `index`, as painted.
  [[nodiscard]] QStringList rowTexts(int index) const;
  // Rows repainted because their pair changed, since creation.
  [[nodiscard]] std::uint64_t rowRepaints() const { return _rowRepaints; }
  // Pushes applied since creation.
  [[nodiscard]] std::uint64_t pushesApplied() const { return _pushesApplied; }
  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _subscribe; }

  // A pushed queue (the subscription hands each push here).
  void applyPush(const quote::BrokerListModel& model);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void showQueue(quote::BrokerListModel queue);
  void applySubscribeFlag();

  QString _symbol;
  profile::Level _depth;
  quote::BrokerListModel _queue;
  std::uint64_t _pushesApplied = 0;
  std::uint64_t _rowRepaints = 0;
  HandicapBrokerRows* _rows = nullptr;
  ui::BatchAssetSubscribe* _subscribe = nullptr;
  QPointer<QObject> _watchedFlag;
};

}  // namespace qorvi::module::handicap
