// The panel of further warrant filters laid over the warrant table: six
// single-choice groups and the premium and street-ratio ranges. Choices stay
// in the panel's working copy until "确定" hands it over; "重置" goes back to
// the default filter and sends nothing. Bounds are passed on unchecked.
#pragma once

#include "app/module/quotes/pages/warrants/warrants_model.h"

#include <QWidget>
#include <functional>

namespace qorvi::ui {
class ButtonGroup;
class QORVButton;
}  // namespace qorvi::ui

namespace qorvi::module {
class NumTextField;
}

namespace qorvi::module::quotes::warrants {

class MoreFilter final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kHeight = 360;

  MoreFilter(std::function<void(const FilterParams&)> onConfirm, FilterParams applied, std::vector<WarrantIssuer> issuers,
             QWidget* parent = nullptr);

  [[nodiscard]] const FilterParams& workingCopy() const { return _filter; }
  // The group of a section title, for tests and key navigation; null if none.
  [[nodiscard]] ui::ButtonGroup* group(const QString& title) const;
  [[nodiscard]] NumTextField* field(int index) const { return _fields[index]; }
  void reset();
  void confirm();
  // The issuers that landed while the panel is open fill their group in
  // place; a chosen issuer no longer offered goes back to "all".
  void setIssuers(const std::vector<WarrantIssuer>& issuers);

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void choose(const QString& section, const QString& value);
  void syncGroups();

  std::function<void(const FilterParams&)> _onConfirm;
  FilterParams _filter;
  QList<QPair<QString, ui::ButtonGroup*>> _groups;
  NumTextField* _fields[4] = {};
};

// The row above the warrant table: the derivatives search entry and the
// "筛选" toggle of the panel.
class FilterBar final : public QWidget {
  Q_OBJECT

public:
  FilterBar(WarrantsViewModel& viewModel, QWidget* parent = nullptr);

  // What the search page is handed back for a picked security: a warrant,
  // CBBC or inline warrant opens its result page (true); anything else is
  // not handled here (false).
  [[nodiscard]] static bool onSearchPicked(const QVariantMap& picked);
  void openSearch();
  void toggleFilter();
  [[nodiscard]] QRect searchRect() const;
  [[nodiscard]] QRect filterRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  WarrantsViewModel& _viewModel;
};

}  // namespace qorvi::module::quotes::warrants
