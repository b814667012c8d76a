// The my-account card's equivalent-total-assets table: a title with the
// currency switch over six rows (nine for a margin account) of the current
// account's totals in its display currency, masked by the card's flag.
#pragma once

#include "app/module/main/pages/asset/asset_figures.h"
#include "app/module/main/pages/asset/figure_table.h"

#include <QWidget>
#include <vector>

namespace qorvi::module {
class SwitchCurrencyContainer;
}

namespace qorvi::module::main {

class AssertEquivalence final : public QWidget {
  Q_OBJECT

public:
  struct Row {
    QString label;
    QString value;
    bool operator==(const Row&) const = default;
  };

  explicit AssertEquivalence(QWidget* parent = nullptr);

  // The rows as the figures give them, unmasked.
  [[nodiscard]] static std::vector<Row> rows(const AssetFigures& figures, const QWidget* context = nullptr);
  // "Equivalent Total Assets(HKD)".
  [[nodiscard]] static QString title(const AssetFigures& figures, const QWidget* context = nullptr);

  void setFigures(const AssetFigures& figures, bool hidden);
  // The rows as painted (masked).
  [[nodiscard]] const std::vector<Row>& shownRows() const { return _rows; }
  [[nodiscard]] const QString& shownTitle() const { return _title; }
  [[nodiscard]] SwitchCurrencyContainer* currencySwitch() const { return _switch; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  class Title;

  std::vector<Row> _rows;
  QString _title;
  FigureTextCache _texts;
  Title* _titleView;
  SwitchCurrencyContainer* _switch;
};

}  // namespace qorvi::module::main
