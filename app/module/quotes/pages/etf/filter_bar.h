// The row above the ETF table: the category, issuer and asset-class
// drop-downs and the "筛选" toggle of the filter panel. A choice in a
// drop-down reloads the list from page 1 (the selected option too) and
// closes the drop-down at once. Each item follows only its own slice of the
// view model: its open flag, its value and, for the issuers, their list.
#pragma once

#include "app/module/quotes/pages/etf/etf_model.h"

#include "app/widgets/overlay/overlay_popup.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::overlay {
class OverlayPopup;
}

namespace qorvi::module::quotes::etf_list {

// One drop-down: its flag, the filter it sets and its options.
struct DropdownSpec {
  int flag = 0;
  QString title;
  // The view model's current value of the filter.
  std::function<QString()> current;
  std::function<QVector<std::pair<QString, QString>>()> options;  // label, value
  std::function<void(ETFViewModel::FetchArgs&, const QString&)> apply;
  std::function<int()> panelHeight;
};

class FilterBar final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kHeight = 40;
  static constexpr int kIssuerRowHeight = 40;
  static constexpr int kIssuerPanelMax = 390;

  explicit FilterBar(ETFViewModel& viewModel, QWidget* parent = nullptr);

  // The issuer panel's height for `count` issuers.
  [[nodiscard]] static int issuerPanelHeight(int count);
  [[nodiscard]] overlay::OverlayPopup* dropdown(int flag) const { return _triggers[flag]; }
  [[nodiscard]] QRect filterRect() const;
  void toggleFilter();
  // What picking `value` in drop-down `flag` does.
  void choose(int flag, const QString& value);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void makeTrigger(int flag);
  void syncTitle(int flag);
  void place();
  [[nodiscard]] QWidget* buildPanel(int flag, const std::function<void(bool)>& close);

  ETFViewModel& _viewModel;
  DropdownSpec _specs[3];
  QPointer<overlay::OverlayPopup> _triggers[3];
  bool _shownActive[3] = {};
  bool _panelOpen = false;
};

}  // namespace qorvi::module::quotes::etf_list
