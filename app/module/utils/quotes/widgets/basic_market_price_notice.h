// The thin strip under quote lists that tells the user what kind of prices a
// market's list shows: delayed by 15 minutes, or real-time snapshots that
// must be refreshed by hand. Empty (no height) while the user has streamed
// quotes for the market; it follows permission changes. It can carry a
// refresh button (a refresh group, or every registered view) and, for a
// visitor, a login capsule. Clicks elsewhere on the strip do nothing.
#pragma once

#include "app/core/enums/market_enums.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>

namespace qorvi::providers {
class PermissionManager;
}
namespace qorvi::ui {
class RefreshLoadingButton;
}

namespace qorvi::module::quotes {

class BasicMarketPriceNotice final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    bool isLogin = false;
    core::MarketType market = core::MarketType::hk;
    // None: the content background.
    std::optional<QColor> backgroundColor;
    bool showRefresh = false;
    // The group the refresh button refreshes; none: every registered view.
    std::optional<QString> refreshGroup;
  };

  // `permissions`: the engine's PermissionManager when null.
  explicit BasicMarketPriceNotice(Options options, QWidget* parent = nullptr,
                                  providers::PermissionManager* permissions = nullptr);

  [[nodiscard]] const Options& options() const { return _options; }
  void setOptions(Options options);

  // Streamed quotes for the market: nothing is shown.
  [[nodiscard]] bool isEmptyStrip() const;
  // The notice for the market and the user's level ("" when none).
  [[nodiscard]] QString noticeText() const;
  [[nodiscard]] static QString noticeText(core::MarketType market, const providers::PermissionManager& permissions);
  [[nodiscard]] bool showsCapsule() const { return !isEmptyStrip() && !_options.isLogin; }
  [[nodiscard]] QRectF capsuleRect() const;
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _refresh; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void apply();
  [[nodiscard]] QFont capsuleFont() const;

  Options _options;
  providers::PermissionManager* _permissions;
  ui::RefreshLoadingButton* _refresh = nullptr;
};

}  // namespace qorvi::module::quotes
