// The assets page's form of the trade-account bar: a header with the number
// of bound accounts and the add-account button, then one card per account in
// the bar's order, 12 apart (three or more scroll in 240 px).
#pragma once

#include <QWidget>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace qorvi::module {
class AccountListTile;
}

namespace qorvi::module::main {

class AddAccountIcon;
class TradeAccountViewModel;

class AssetAccountPage final : public QWidget {
  Q_OBJECT

public:
  explicit AssetAccountPage(TradeAccountViewModel* viewModel, QWidget* parent = nullptr);

  // "账户数量：" and the count.
  [[nodiscard]] QString headerText() const;
  [[nodiscard]] AddAccountIcon* addButton() const { return _add; }
  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }
  [[nodiscard]] const std::vector<AccountListTile*>& cards() const { return _cards; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void rebuild();

  TradeAccountViewModel* _viewModel;
  AddAccountIcon* _add;
  QScrollArea* _scroll;
  QWidget* _column;
  QVBoxLayout* _columnLayout;
  std::vector<AccountListTile*> _cards;
};

}  // namespace qorvi::module::main
