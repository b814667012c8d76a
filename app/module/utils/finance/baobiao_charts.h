// The chart view of the statement summary: the income statement, the balance
// sheet and the cash-flow statement, each a bar-line chart of the latest
// reports of its chosen period with a legend, a period selector and a load
// state of its own; the income and cash charts have a switch of the amount
// the bars show. Choices live in the finance store.
#pragma once

#include "app/module/utils/finance/finance_model.h"
#include "app/module/utils/finance/serie_config.h"

#include <QPointer>
#include <QWidget>
#include <array>

namespace qorvi::module::finance {

class BarLineChart;
class CustomSegment;
class DropdownSelectBase;
class LoadStatusView;
class SeriesLegend;

class BaobiaoCharts final : public QWidget {
  Q_OBJECT

public:
  enum Chart { income, balance, cash };

  BaobiaoCharts(FinanceModel* model, QString symbol, QWidget* parent = nullptr);

  void refresh();
  // The security its retries fetch (the tab re-targets its panels in place).
  void setSymbol(const QString& symbol) { _symbol = symbol; }

  [[nodiscard]] BarLineChart* chart(Chart which) const { return _blocks[which].chart; }
  [[nodiscard]] LoadStatusView* area(Chart which) const { return _blocks[which].area; }
  [[nodiscard]] SeriesLegend* legend(Chart which) const { return _blocks[which].legend; }
  [[nodiscard]] DropdownSelectBase* periodSelect(Chart which) const { return _blocks[which].period; }
  [[nodiscard]] CustomSegment* incomeSwitch() const { return _incomeSwitch; }
  [[nodiscard]] CustomSegment* cashSwitch() const { return _cashSwitch; }
  // The series styles of a chart as the store stands.
  [[nodiscard]] std::vector<SerieConfig> series(Chart which) const;
  // Chart builds so far, per chart (benches).
  [[nodiscard]] int chartBuilds(Chart which) const { return _blocks[which].builds; }

private:
  struct Block {
    LoadStatusView* area = nullptr;
    BarLineChart* chart = nullptr;
    SeriesLegend* legend = nullptr;
    QWidget* periodSlot = nullptr;
    DropdownSelectBase* period = nullptr;
    std::optional<ReportType> periodShown;
    std::vector<DataItem> data;
    std::vector<SerieConfig> series;
    int builds = 0;
  };

  QWidget* makeBlock(Chart which);
  void refreshBlock(Chart which);

  QPointer<FinanceModel> _model;
  QString _symbol;
  // Read once when the view is made.
  QStringList _incomeOptions;
  QStringList _cashOptions;
  CustomSegment* _incomeSwitch = nullptr;
  CustomSegment* _cashSwitch = nullptr;
  std::array<Block, 3> _blocks;
};

}  // namespace qorvi::module::finance
