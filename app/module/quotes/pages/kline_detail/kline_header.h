// The header of the full-screen chart: the security's title block (market
// tag, code and name over its status and quote time; a list glyph and a tap
// that opens the switcher when the page has a list of securities), its price
// block, the six day figures and the close button. Follows the symbol's
// pushes while visible; the six figures are formatted once per push, never
// while painting.
#pragma once

#include "app/module/utils/quotes/widgets/asset_dashboard_item.h"
#include "app/quote/message/dispatcher.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::ui {
class BatchAssetSubscribe;
}

namespace qorvi::module::quotes {

// One figure of the data area.
struct KLineHeaderDataAreaItem {
  QString label;
  QString value;
  std::optional<ValueType> valueType;
};

// Columns of two figures side by side, aligned at their bottoms.
class KLineHeaderDataArea final : public QWidget {
  Q_OBJECT

public:
  explicit KLineHeaderDataArea(QWidget* parent = nullptr);

  void setItems(const std::vector<QuoteSnapshotFiedItem>& items);
  [[nodiscard]] const std::vector<KLineHeaderDataAreaItem>& items() const { return _items; }
  // The items cut into columns of two, in order.
  [[nodiscard]] static std::vector<std::vector<KLineHeaderDataAreaItem>> split(
      const std::vector<KLineHeaderDataAreaItem>& items);
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::vector<KLineHeaderDataAreaItem> _items;
};

class KLineHeader final : public QWidget {
  Q_OBJECT

public:
  KLineHeader(QString assetId, quote::AssetTargetType targetType, std::function<void()> closeAction,
              std::function<void()> titleAction, QWidget* parent = nullptr);
  ~KLineHeader() override;

  [[nodiscard]] const std::vector<QuoteSnapshotFiedItem>& itemModels() const { return _itemModels; }
  // How many times the six figures were formatted (at start, then per push
  // that is not a stock-status push).
  [[nodiscard]] int itemUpdates() const { return _itemUpdates; }
  [[nodiscard]] int rebuilds() const { return _rebuilds; }
  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _subscribe; }
  [[nodiscard]] KLineHeaderDataArea* dataArea() const { return _dataArea; }
  // The push commands of a header of `targetType`.
  [[nodiscard]] static std::vector<quote::MessageReqCmd> commands(quote::AssetTargetType targetType);

  // Whether the title block shows the list glyph and answers taps.
  [[nodiscard]] bool hasAssetList() const;
  [[nodiscard]] QRectF titleRect() const;
  [[nodiscard]] QRectF closeRect() const;
  // "00700 腾讯控股" as the title line reads after the market tag.
  [[nodiscard]] QString titleText() const;

  void onPush(const quote::Dispatcher& push);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

private:
  void updateItems();
  void rebuild();
  [[nodiscard]] qreal priceBlockWidth() const;
  void place();

  QString _assetId;
  quote::AssetTargetType _targetType;
  std::function<void()> _closeAction;
  std::function<void()> _titleAction;
  std::vector<QuoteSnapshotFiedItem> _itemModels;
  KLineHeaderDataArea* _dataArea;
  ui::BatchAssetSubscribe* _subscribe = nullptr;
  QPointer<QObject> _watchedFlag;
  int _itemUpdates = 0;
  int _rebuilds = 0;
};

}  // namespace qorvi::module::quotes
