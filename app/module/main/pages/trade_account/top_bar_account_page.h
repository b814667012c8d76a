// The title bar's form of the trade-account bar, shown while a user is signed
// in: without a bound account a "绑定证券账户" button; otherwise the current account's cell and, when the
// bar offers it, the drop-down button; a 1-px divider closes the row. The
// drop-down opens as the window's one pop-over.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qorvi::module::main {

class TopBarAccountCell;
class TopBarAccountList;
class TradeAccountViewModel;

class TopBarAccountPage final : public QWidget {
  Q_OBJECT

public:
  explicit TopBarAccountPage(TradeAccountViewModel* viewModel, QWidget* parent = nullptr);

  [[nodiscard]] TopBarAccountCell* cell() const { return _cell; }
  [[nodiscard]] QWidget* bindButton() const { return _bind; }
  [[nodiscard]] QWidget* dropDownButton() const { return _dropDown; }
  // The open drop-down; null when it is not open.
  [[nodiscard]] TopBarAccountList* accountList() const;

  // What a click on the drop-down button does: the list under the button,
  // 312 left of it and 10 below, kept inside the window. False when the
  // button is not on screen or the window has no overlay.
  bool showTopAccountListContent();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void rebuild();

  TradeAccountViewModel* _viewModel;
  QWidget* _bind;
  TopBarAccountCell* _cell;
  QWidget* _dropDown;
  QPointer<TopBarAccountList> _list;
};

}  // namespace qorvi::module::main
