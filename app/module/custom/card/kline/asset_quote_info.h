// The K-line card's quote block: one row of snapshot cells under the price
// header. Which figures a security has, and in which order, follows its kind
// and market (the detail page's dashboard lists); how many show follows the
// width: one per whole 132-px step of the width less the margins, at least
// one. Another security re-targets the block in place: its figures, cells
// and subscription follow (the subscription changed, not made anew).
//
// It follows its symbol's pushes while the card is visible, with the commands
// of its kind. A stock-status push only repaints; any other push formats the
// cells again. However many pushes come, the cells are formatted and painted
// at most once per frame of the window's frame clock.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/market_enums.h"
#include "app/module/utils/quotes/dashboard/asset_dashboard_state.h"
#include "app/quote/message/dispatcher.h"
#include "app/widgets/utils/next_frame_call.h"
#include "async/generation.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace qorvi::ui {
class BatchAssetSubscribe;
}

namespace qorvi::module::custom {

class AssetQuoteInfo final : public QWidget {
  Q_OBJECT

public:
  // What loadData asks; the services by default (tests and benches give their own).
  struct Loaders {
    // The margin information of the symbol: whether it came.
    std::function<QCoro::Task<bool>(QString symbol)> marginRatio;
    // The quote model of the symbol, fetched first when the cache never held it.
    std::function<QCoro::Task<quote::QuoteModelPtr>(QString symbol)> quoteModel;
  };

  AssetQuoteInfo(QString symbol, core::MarketType market, core::AssetTargetType targetType, Loaders loaders = {},
                 QWidget* parent = nullptr);
  ~AssetQuoteInfo() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] core::AssetTargetType targetType() const { return _targetType; }
  // Shows another security (or the same one as another kind): figures, cells
  // and push commands anew, then its margin information and quote loaded.
  void setSecurity(QString symbol, core::MarketType market, core::AssetTargetType targetType);
  [[nodiscard]] const std::vector<quotes::QuoteSnapshotField>& fields() const { return _fields; }
  [[nodiscard]] const std::vector<quotes::AssetDashboardItemModel>& itemModels() const { return _itemModels; }

  // The figures of a security of `targetType` in `market`, in display order.
  [[nodiscard]] static std::vector<quotes::QuoteSnapshotField> generateFields(core::AssetTargetType targetType,
                                                                              core::MarketType market,
                                                                              const quote::QuoteModel& quote);
  // The push commands of a block of `targetType`.
  [[nodiscard]] static std::vector<quote::MessageReqCmd> commands(core::AssetTargetType targetType);
  // Cells shown in a block `width` wide.
  [[nodiscard]] static int columnsFor(double width);
  [[nodiscard]] int columns() const { return columnsFor(width()); }
  // The fields shown at the block's width.
  [[nodiscard]] std::vector<quotes::QuoteSnapshotField> shownFields() const;
  // The box of shown cell `index`.
  [[nodiscard]] QRectF cellRect(int index) const;

  // Margin information and quote at once; then the cells are formatted again
  // whatever came. True only when both came. A superseded load changes nothing.
  QCoro::Task<bool> loadData();
  // The same for `asked`, which the block may have left by the answers.
  QCoro::Task<bool> loadDataOf(QString asked);
  // Formats the cells again when asked, then repaints on the next frame.
  void updateData(bool updateItems = true);
  // A push for the block's symbol: stock status repaints, anything else
  // formats again (both on the next frame).
  void onPush(const quote::Dispatcher& push);

  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _subscribe; }
  // How often the cells were formatted and the block painted.
  [[nodiscard]] int itemRebuilds() const { return _itemRebuilds; }
  [[nodiscard]] int paints() const { return _paints; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

private:
  void generateItemModels();
  void scheduleFrame();
  void onFrame();

  QString _symbol;
  core::MarketType _market;
  core::AssetTargetType _targetType;
  Loaders _loaders;
  std::vector<quotes::QuoteSnapshotField> _fields;
  std::vector<quotes::AssetDashboardItemModel> _itemModels;
  std::vector<quotes::PreparedDashboardCell> _cells;
  ui::BatchAssetSubscribe* _subscribe = nullptr;
  QPointer<QObject> _watchedFlag;
  ui::NextFrameCall _nextFrame{*this, [this] { onFrame(); }};
  async::Generation _loads;
  streams::Subscription _cacheChanges;
  bool _itemsStale = false;
  bool _repaintDue = false;
  int _itemRebuilds = 0;
  int _paints = 0;
};

}  // namespace qorvi::module::custom
