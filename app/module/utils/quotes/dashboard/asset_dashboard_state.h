// The model of the snapshot dashboard under a detail page's header: which
// figures a security shows (by its kind and market, warrants by their
// sub-kind), one formatted cell per figure, whether the folding rows are
// shown, and the push commands the dashboard subscribes with. Cells are
// formatted here, once per push, never while painting.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/module/utils/quotes/widgets/asset_dashboard_item.h"
#include "app/quote/message/dispatcher.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <optional>
#include <vector>

namespace qorvi::module::quotes {

// One dashboard cell.
struct AssetDashboardItemModel : QuoteSnapshotFiedItem {};

class AssetDashboardState final : public QObject {
  Q_OBJECT

public:
  AssetDashboardState(QString symbol, quote::MarketType market, quote::AssetTargetType targetType,
                      QObject* parent = nullptr);

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] quote::MarketType market() const { return _market; }
  [[nodiscard]] quote::AssetTargetType targetType() const { return _targetType; }

  // Fields, then cells, then the asset information is asked for.
  void start();

  [[nodiscard]] bool expanded() const { return _expanded; }
  void setExpanded(bool expanded);

  [[nodiscard]] const std::vector<QuoteSnapshotField>& fields() const { return _fields; }
  [[nodiscard]] const std::vector<AssetDashboardItemModel>& itemModels() const { return _itemModels; }

  // The field list again when `updateFields` (after the page loaded the
  // quote), the cells again when `updateItems`; then a rebuild.
  void updateData(bool updateFields = false, bool updateItems = true);
  // The asset information of the symbol; answers whether it came.
  QCoro::Task<bool> loadData();

  // A push for the symbol: a stock-status push rebuilds as it is, any other
  // re-formats the cells from the cache first.
  void onPush(const quote::Dispatcher& push);

  // The figures of a security, in display order (positions 1-9 never fold).
  [[nodiscard]] static std::vector<QuoteSnapshotField> generateFields(quote::AssetTargetType targetType,
                                                                      quote::MarketType market,
                                                                      const quote::QuoteModel& quote);
  // The push commands a dashboard of `targetType` subscribes.
  [[nodiscard]] static std::vector<quote::MessageReqCmd> commands(quote::AssetTargetType targetType);

  // The grey-market dashboard: its fixed figures, formatted from the grey
  // quote's model (not the cache's) from now on.
  void useGreyQuote(quote::QuoteModel model);

  // Where the unit words of the cells come from.
  void setContext(const QWidget* context) { _context = context; }

Q_SIGNALS:
  // Rebuild: the cells or the fold changed.
  void changed();

private:
  void generateItemModels();

  QString _symbol;
  quote::MarketType _market;
  quote::AssetTargetType _targetType;
  bool _expanded = true;
  std::vector<QuoteSnapshotField> _fields;
  std::vector<AssetDashboardItemModel> _itemModels;
  QPointer<const QWidget> _context;
  std::optional<quote::QuoteModel> _grey;
};

}  // namespace qorvi::module::quotes
