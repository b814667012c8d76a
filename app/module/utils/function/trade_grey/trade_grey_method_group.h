// The window method group "TradeGrey": what the grey-market screens of any
// window ask of the main window (the notice's daily opt-out, kept in one
// place for all windows, the current account and the tips document), and the
// updates the grey-market trading windows receive. Registered by the main
// window at start-up and by the grey-market trading windows in their own
// tables. Keeps nothing between calls.
#pragma once

#include "app/core/window/w_method_group.h"

#include <QVariantMap>

namespace qorvi::module::function {

// Runs a screen's app action when one of that name is registered in this
// engine (the window groups turn their updates into these); else nothing.
QCoro::Task<void> runActionIfRegistered(QString id, QVariantMap arguments);

class TradeGreyMethodGroup final : public window::WMethodGroup {
public:
  inline static const QString kGroup = QStringLiteral("TradeGrey");
  // The notice's stored opt-out, an opaque text to this group.
  inline static const QString kGrayMarketKey = QStringLiteral("GRAY_MARKET_KEY");
  inline static const QString kModifyOrderAction = QStringLiteral("trade_order_list/modify_order");
  inline static const QString kUpdateAssetIdAction = QStringLiteral("fast_trade/update_assetId");

  static void registerInMainWindow();

  // Names compared exactly; an unknown one answers null. Missing arguments
  // read as "".
  QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;
};

}  // namespace qorvi::module::function
