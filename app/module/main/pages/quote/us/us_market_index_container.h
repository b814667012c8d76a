// The US overview's index card "大盘指数": three mini charts of the ETFs
// "DIA.us", "QQQ.us" and "SPY.us" (kind ETF, charts 150 high, group
// "quote/us/marketIndex"), the refresh button while the pointer is over the
// card. The US tab's refresh reaches the charts through group "quote/us".
#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

namespace qorvi::ui {
class RefreshContainer;
class TitlePanel;
}  // namespace qorvi::ui

namespace qorvi::module::main {

class KLineOverviewContainer;
class USMarketIndexViewModel;

class USMarketIndexContainer final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kRefreshGroup = QStringLiteral("quote/us/marketIndex");
  inline static const QStringList kSymbols = {QStringLiteral("DIA.us"), QStringLiteral("QQQ.us"),
                                              QStringLiteral("SPY.us")};

  explicit USMarketIndexContainer(QWidget* parent = nullptr);
  ~USMarketIndexContainer() override;

  [[nodiscard]] ui::TitlePanel* panel() const { return _panel; }
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }
  [[nodiscard]] std::vector<KLineOverviewContainer*> cards() const;

  // The card's button: the three charts, then the reports.
  static QCoro::Task<void> refreshCard();

private:
  QWidget* buildCard();

  USMarketIndexViewModel* _model = nullptr;
  ui::TitlePanel* _panel = nullptr;
  ui::RefreshContainer* _refresh = nullptr;
};

}  // namespace qorvi::module::main
