// The snapshot dashboard under a detail page's header: figures three to a
// row, painted by the dashboard itself (no widget per cell). The first three
// rows always show; the rest sit in a box that folds to nothing over 150 ms
// when the dashboard is clicked, and a chevron under the grids tells which
// way it stands. Follows the symbol's pushes while its page is visible,
// unless its figures come from the grey-market quote the page hands over
// (a grey security has no market feed to follow).
#pragma once

#include "app/module/utils/quotes/dashboard/asset_dashboard_state.h"

#include <QMarginsF>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::ui {
class BatchAssetSubscribe;
}

namespace qorvi::theme {
struct AssetDashboardStyle;
}

namespace qorvi::module::quotes {

class AssetDashboard final : public QWidget {
  Q_OBJECT

public:
  // Where the figures come from: the market feed (subscribed while shown) or
  // the grey-market quote (nothing subscribed; see AssetDashboardState::useGreyQuote).
  enum class Source { marketFeed, greyQuote };

  AssetDashboard(QString symbol, quote::MarketType market, quote::AssetTargetType targetType,
                 QMarginsF padding = {}, QWidget* parent = nullptr, Source source = Source::marketFeed);
  ~AssetDashboard() override;

  [[nodiscard]] AssetDashboardState* state() const { return _state; }
  // Null for a grey-quote dashboard.
  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _subscribe; }
  // 1 expanded, 0 folded; in between while folding.
  [[nodiscard]] double foldValue() const;
  // As a click does: fold or unfold, reported to usage statistics.
  void toggle();

  // The box of cell `index` in the dashboard's coordinates (the folding box
  // clipped away shows as an empty rectangle).
  [[nodiscard]] QRectF cellRect(int index) const;
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
  [[nodiscard]] bool hasHeightForWidth() const override { return false; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

private:
  // Repaints the cells that differ from what is shown; all on a size change.
  void repaintChanged(bool resized);
  [[nodiscard]] QRectF cellRect(const theme::AssetDashboardStyle& st, int index) const;
  [[nodiscard]] qreal gridHeight(int cells) const;
  [[nodiscard]] qreal restHeight() const;
  void ensureFold();
  void applySubscribeFlag();

  QMarginsF _padding;
  AssetDashboardState* _state;
  ui::BatchAssetSubscribe* _subscribe = nullptr;
  QPointer<QObject> _watchedFlag;
  std::unique_ptr<animation::AnimationController> _fold;
  // The size the page around last laid the dashboard out for.
  QSize _hint;
  // The cells' shaped texts, kept across repaints.
  std::vector<PreparedDashboardCell> _cells;
  // What the last rebuild showed per cell: a push repaints only the cells
  // whose text or colour it changed (a live feed changes a few of them).
  std::vector<std::pair<std::optional<QString>, std::optional<ValueType>>> _shown;
};

}  // namespace qorvi::module::quotes
