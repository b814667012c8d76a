// The senders of the "TradeGrey" group: each packs one window method and sends
// it to the main window (also from the main window itself), whose
// TradeGreyMethodGroup answers. A call that cannot be answered is logged and
// answers null, which the notice reads as "nothing stored".
#pragma once

#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace qorvi::module::function {

class TradeGreyWindowMethods final {
public:
  TradeGreyWindowMethods() = delete;

  // Stores the notice's opt-out key under "GRAY_MARKET_KEY".
  static QCoro::Task<void> save(QString key);
  static QCoro::Task<std::optional<QString>> read();
  // The current trading account's number; none without one.
  static QCoro::Task<std::optional<QString>> accountNo();
  // {"title", "content"} of the grey-market tips for the current language.
  static QCoro::Task<Json> getTipConfig();

  // To the grey-market trading window `windowId` (not the main window): load
  // that order from its own list, or switch to that security. A window that
  // cannot answer throws window::WindowCallError.
  static QCoro::Task<Json> updateModifyOrder(QString orderId, qint64 windowId);
  static QCoro::Task<Json> updateAssetId(QString symbol, qint64 windowId);

  static QCoro::Task<Json> call(QString name, Json data);
};

}  // namespace qorvi::module::function
