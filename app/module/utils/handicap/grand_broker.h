// The day's top ten buying and selling brokers of a Hong Kong security: net
// buyers on the left, net sellers on the right, each with its net volume in
// ten thousand shares and a bar against the largest net volume of either
// side; the house's own broker in the brand colour. Under a title bar, in a
// load-status view (spinner, failure with retry, empty notice).
//
// Shows the cached statistics at once, fetches them over HTTP and follows the
// pushes while visible; a push with both lists empty is ignored.
#pragma once

#include "app/module/utils/base/load_status_view.h"
#include "app/quote/models/broker_models.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;

namespace qorvi::ui {
class BatchAssetSubscribe;
}

namespace qorvi::module::handicap {

using finance::LoadStatus;

// The colours of one broker: name, amount and bar.
struct GrandBrokerItemStyle {
  QColor text;
  QColor amount;
  QColor bar;

  // Row 0 of the buy side: the rise colour's bar; later rows at alpha 102.
  [[nodiscard]] static GrandBrokerItemStyle firstBuy(const QWidget* context);
  [[nodiscard]] static GrandBrokerItemStyle buy(const QWidget* context);
  [[nodiscard]] static GrandBrokerItemStyle firstSale(const QWidget* context);
  [[nodiscard]] static GrandBrokerItemStyle sale(const QWidget* context);
  // The house broker: all three the palette's primary colour.
  [[nodiscard]] static GrandBrokerItemStyle primary(const QWidget* context);

  friend bool operator==(const GrandBrokerItemStyle&, const GrandBrokerItemStyle&) = default;
};

// One broker of a column, laid out and painted by its column.
struct GrandBrokerItem {
  QString name;
  double ratio = 0;         // of the full bar, [0, 1]
  qint64 netVolume = 0;     // shares
  std::optional<GrandBrokerItemStyle> style;
  bool rightColumn = false;
  bool houseBroker = false;

  // "--" for an empty name.
  [[nodiscard]] QString nameText() const;
  // Ten thousand shares, two decimals, "+" when positive: 12,345,678 -> "+1234.57".
  [[nodiscard]] QString amountText() const;
  // The house style, else the given one, else the first-buy style.
  [[nodiscard]] GrandBrokerItemStyle resolvedStyle(const QWidget* context) const;
  // Width of the bar in a column `width` wide.
  [[nodiscard]] qreal barWidth(qreal width, const QWidget* context) const;
  [[nodiscard]] static qreal height(const QWidget* context);
  void paint(QPainter& p, const QRectF& box, const QWidget* context) const;
};

// One row of both columns; an absent side takes no space.
struct GrandBrokerRow {
  std::optional<GrandBrokerItem> buy;
  std::optional<GrandBrokerItem> sell;
};

// The rows for given statistics: min(max(buy count, sell count), 10) of
// them, ratios against the largest absolute net volume of both sides.
[[nodiscard]] std::vector<GrandBrokerRow> grandBrokerRows(const quote::BrokerStatistics& statistics);

class GrandBrokerList;

class GrandBroker final : public QWidget {
  Q_OBJECT

public:
  explicit GrandBroker(QString symbol, QWidget* parent = nullptr);
  ~GrandBroker() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  // The loadable child's reload (and the status view's retry).
  QCoro::Task<bool> loadData();

  [[nodiscard]] LoadStatus loadStatus() const { return _loadStatus; }
  [[nodiscard]] const quote::BrokerStatistics& statistics() const { return _statistics; }
  [[nodiscard]] const std::vector<GrandBrokerRow>& rows() const { return _rows; }
  // "十大买入/卖出经纪商（单位: 万股）"
  [[nodiscard]] QString titleText() const;
  // "更新时间:09:45(估算数据)", "--:--" without a time.
  [[nodiscard]] QString updateText() const;
  [[nodiscard]] finance::LoadStatusView* statusView() const { return _statusView; }
  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _subscribe; }

  // A pushed statistics record (the subscription hands each push here).
  void applyPush(const quote::BrokerStatistics& statistics);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void setStatistics(quote::BrokerStatistics statistics);
  void setLoadStatus(LoadStatus status);
  void applySubscribeFlag();

  QString _symbol;
  quote::BrokerStatistics _statistics;
  std::vector<GrandBrokerRow> _rows;
  bool _loadedOnce = false;
  LoadStatus _loadStatus = LoadStatus::loading;
  GrandBrokerList* _list = nullptr;
  finance::LoadStatusView* _statusView = nullptr;
  ui::BatchAssetSubscribe* _subscribe = nullptr;
  QPointer<QObject> _watchedFlag;
};

}  // namespace qorvi::module::handicap
