// The self-select page behind the side bar's "home": the watchlist at the
// left (320), the current security in the centre and its detail at the right
// (372). Folded side panes stay built under the centre. The centre and the
// right pane each stack a fund layer (kept alive across stocks) under a stock
// layer (made anew for every new symbol, hidden for a fund).
#pragma once

#include "state/watch.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace qorvi::ui {
class LeftCenterRightKeepLayout;
}

namespace qorvi::module::quotes {

class CenterScrollView;
class RightStockDetail;
class SelfSelectFundLayer;
class SelfSelectViewModel;

class SelfSelect final : public QWidget {
  Q_OBJECT

public:
  explicit SelfSelect(SelfSelectViewModel& model, QWidget* parent = nullptr);
  ~SelfSelect() override;

  // Follows the view model's fold flags.
  void rebuild();

  [[nodiscard]] ui::LeftCenterRightKeepLayout* frame() const { return _layout; }
  [[nodiscard]] QWidget* left() const { return _left; }
  [[nodiscard]] SelfSelectFundLayer* centreFund() const { return _centreFund; }
  [[nodiscard]] SelfSelectFundLayer* rightFund() const { return _rightFund; }
  [[nodiscard]] CenterScrollView* centre() const { return _column; }
  [[nodiscard]] RightStockDetail* rightDetail() const { return _detail; }
  [[nodiscard]] QWidget* centreStockLayer() const { return _centreStock; }
  [[nodiscard]] QWidget* rightStockLayer() const { return _rightStock; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void followCurrent();

  SelfSelectViewModel& _model;
  ui::LeftCenterRightKeepLayout* _layout = nullptr;
  QWidget* _left = nullptr;
  SelfSelectFundLayer* _centreFund = nullptr;
  SelfSelectFundLayer* _rightFund = nullptr;
  QWidget* _centreStock = nullptr;
  QWidget* _rightStock = nullptr;
  QPointer<CenterScrollView> _column;
  QPointer<RightStockDetail> _detail;
  QString _columnKey;
  state::WatchHandle _currentWatch;
};

}  // namespace qorvi::module::quotes
