// The quote-permission centre in an embedded-browser window (375 x 700, tag
// "permission"), optionally opened on one market's card. The title bar, the
// function routes and the order book's upgrade guide open it.
#pragma once

#include "app/core/enums/market_enums.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>
#include <optional>

class QWidget;

namespace qorvi::controller {
struct WebWindowRequest;
}

namespace qorvi::module::quotes {

class PermissionWindow final {
public:
  inline static const QString kTag = QStringLiteral("permission");
  static constexpr QSize kSize{375, 700};

  PermissionWindow() = delete;

  // Opens the page, then reports the title bar's permission click. A window
  // that cannot be opened is logged; the click is reported all the same.
  static QCoro::Task<void> show(QWidget* context, std::optional<core::MarketType> market = std::nullopt);
  [[nodiscard]] static controller::WebWindowRequest request(const QWidget* context,
                                                            std::optional<core::MarketType> market);
  // The page's address: general web address + "/quote_authority_center",
  // with "?position=card&type=<hk|us|hs|>" when a market is given.
  [[nodiscard]] static QString url(std::optional<core::MarketType> market);
};

}  // namespace qorvi::module::quotes
