// The title bar's drop-down of every bound trading account: one 32-px entry
// per account in the bar's order (six or more scroll in 164 px), a divider,
// and a footer with the add-account and refresh buttons. It follows the view
// model and rebuilds only when what it shows changed.
#pragma once

#include "app/providers/models/account.h"

#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace qorvi::ui {
class RefreshLoadingButton;
}

namespace qorvi::module::main {

class AddAccountIcon;
class TopBarAccountCell;
class TradeAccountViewModel;

class TopBarAccountList final : public QWidget {
  Q_OBJECT

public:
  // `close` takes the list down (its actions and the add button run it first).
  TopBarAccountList(TradeAccountViewModel* viewModel, std::function<void()> close, QWidget* parent = nullptr);
  ~TopBarAccountList() override;

  // The panel inside the widget (the rest is the shadow's room).
  [[nodiscard]] QRect panelRect() const;
  [[nodiscard]] static QMargins shadowMargins();
  // The panel's size for `accounts` entries.
  [[nodiscard]] static QSize panelSize(int accounts);

  [[nodiscard]] const std::vector<TopBarAccountCell*>& entries() const { return _cells; }
  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }
  [[nodiscard]] AddAccountIcon* addButton() const { return _add; }
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _refresh; }
  // Rebuilds so far (a notification that changes nothing shown is none).
  [[nodiscard]] int rebuilds() const { return _rebuilds; }

  // Follows the view model now (it also does on each notification).
  void rebuild();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QStringList shownState(const QList<providers::AccountPtr>& accounts) const;

  TradeAccountViewModel* _viewModel;
  std::function<void()> _close;
  QScrollArea* _scroll;
  QWidget* _column;
  QVBoxLayout* _columnLayout;
  std::vector<TopBarAccountCell*> _cells;
  AddAccountIcon* _add;
  ui::RefreshLoadingButton* _refresh;
  QStringList _shown;
  QPixmap _background;
  QString _backgroundKey;
  int _rebuilds = 0;
};

}  // namespace qorvi::module::main
