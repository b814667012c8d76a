// The market overview card: when the statistics were taken, the rise and fall
// distribution and a one-line note (the caller's, else the mainland limit
// counts). Without statistics it shows the no-data placeholder. A list that
// scrolls it out keeps it: the card holds its distribution between refreshes.
#pragma once

#include "app/module/utils/market/hsg/mode/market_statistics_bean.h"

#include <QStaticText>
#include <QWidget>
#include <optional>

namespace qorvi::ui {
class StatusPlaceholder;
}

namespace qorvi::module::market::hsg {

class QuoteChangeWidget;

class MarketOverview final : public QWidget {
  Q_OBJECT

public:
  // Callers pass limits without a footer (Stock Connect, A shares) or a footer
  // without limits (Hong Kong).
  MarketOverview(std::optional<MarketStatisticsBean> statistics, bool showLimit,
                 std::optional<QString> footer = std::nullopt, QWidget* parent = nullptr);

  void setStatistics(std::optional<MarketStatisticsBean> statistics);
  void setFooter(std::optional<QString> footer);
  [[nodiscard]] const std::optional<MarketStatisticsBean>& statistics() const { return _statistics; }

  // The texts above and below the distribution as shown.
  [[nodiscard]] QString updateText() const;
  [[nodiscard]] QString footerText() const;
  // Null while there are no statistics.
  [[nodiscard]] QuoteChangeWidget* distribution() const { return _distribution; }
  [[nodiscard]] ui::StatusPlaceholder* placeholder() const { return _placeholder; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void rebuild();
  void place();

  std::optional<MarketStatisticsBean> _statistics;
  bool _showLimit;
  std::optional<QString> _footer;
  QuoteChangeWidget* _distribution = nullptr;
  ui::StatusPlaceholder* _placeholder = nullptr;
  QStaticText _update;
  QStaticText _note;
  bool _textsValid = false;
};

}  // namespace qorvi::module::market::hsg
