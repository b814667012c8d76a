// The key-indicator panel of the finance tab: eight indicator buttons in two
// rows of four, the period selector, and a bar-line chart of the chosen
// indicator over the last five reports of the period with its year-on-year
// change as a line. Everything it shows lives in the tab's finance store.
#pragma once

#include "app/module/utils/finance/finance_model.h"
#include "app/module/utils/finance/serie_config.h"
#include "statistic/click_event_message.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

namespace qorvi::module::finance {

class BarLineChart;
class DropdownSelectBase;
class LoadStatusView;
class SeriesLegend;

// One indicator button: 24 high, an equal share of its row. The selected one
// has a gold border and text on 5 % gold; a tap on it does nothing.
class ZhiBiaoButton final : public QWidget {
  Q_OBJECT

public:
  using Action = std::function<void(KeyIndicatorType)>;
  ZhiBiaoButton(bool selected, KeyIndicatorType type, QString label, Action onTap, QWidget* parent = nullptr);

  void setSelected(bool selected);
  [[nodiscard]] bool isSelected() const { return _selected; }
  [[nodiscard]] KeyIndicatorType type() const { return _type; }
  [[nodiscard]] const QString& label() const { return _label; }
  [[nodiscard]] QSize sizeHint() const override { return {80, 24}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  bool _selected;
  KeyIndicatorType _type;
  QString _label;
  Action _onTap;
};

// The statistics wrapper of an indicator button: the button's own action with
// its type first, then the click record.
struct ZhiBiaoButtonClickHelper final {
  ZhiBiaoButtonClickHelper() = delete;
  [[nodiscard]] static ZhiBiaoButton::Action reportTap(ZhiBiaoButton::Action action,
                                                        statistic::ClickEventMessage message);
};

// The grid behind the buttons: the outline (radius 2), three vertical lines at
// the quarters and one horizontal line at half height, 1 unit, in `color`.
struct MultiSegmentPainter final {
  QColor color;
  void paint(QPainter& painter, const QSizeF& size) const;
};

// The eight buttons over their grid, 48 high.
class _ButtonGroup final : public QWidget {
  Q_OBJECT

public:
  _ButtonGroup(ZhiBiaoButton::Action onTap, KeyIndicatorType selected, QWidget* parent = nullptr);

  void setSelected(KeyIndicatorType selected);
  [[nodiscard]] ZhiBiaoButton* button(KeyIndicatorType type) const;
  [[nodiscard]] QSize sizeHint() const override { return {320, 48}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  std::array<ZhiBiaoButton*, 8> _buttons{};
};

class Zhibiao final : public QWidget {
  Q_OBJECT

public:
  Zhibiao(FinanceModel* model, QString symbol, QWidget* parent = nullptr);

  // Sets the indicator; the store change rebuilds the tab.
  void handleClick(KeyIndicatorType type);
  // Brings the panel up to date with the store (the tab's rebuild).
  void refresh();
  // The security its retries fetch (the tab re-targets its panels in place).
  void setSymbol(const QString& symbol) { _symbol = symbol; }

  // The series name of an indicator ("净资产收益率 (ROE)", "每股净资产").
  [[nodiscard]] static QString seriesName(KeyIndicatorType type);
  // Axis texts of an indicator: left ("12.50%" for ROE and ROA, "3.14" for
  // the others) and right ("+5.20%").
  [[nodiscard]] static QString leftAxisText(KeyIndicatorType type, double value);
  [[nodiscard]] static QString rightAxisText(double value);

  [[nodiscard]] _ButtonGroup* buttons() const { return _buttons; }
  [[nodiscard]] SeriesLegend* legend() const { return _legend; }
  [[nodiscard]] LoadStatusView* chartArea() const { return _area; }
  [[nodiscard]] BarLineChart* chart() const { return _chart; }
  [[nodiscard]] DropdownSelectBase* periodSelect() const { return _period; }
  // Chart builds so far (tests).
  [[nodiscard]] int chartBuilds() const { return _chartBuilds; }

private:
  void rebuildPeriodSelect(ReportType current);

  QPointer<FinanceModel> _model;
  QString _symbol;
  _ButtonGroup* _buttons = nullptr;
  SeriesLegend* _legend = nullptr;
  QWidget* _periodSlot = nullptr;
  DropdownSelectBase* _period = nullptr;
  std::optional<ReportType> _periodShown;
  LoadStatusView* _area = nullptr;
  BarLineChart* _chart = nullptr;
  // What the chart shows now: it is set again only when this changes.
  std::optional<KeyIndicatorType> _chartType;
  std::vector<DataItem> _chartData;
  std::vector<SerieConfig> _chartSeries;
  int _chartBuilds = 0;
};

}  // namespace qorvi::module::finance
