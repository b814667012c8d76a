// The assets page frame: the my-account card (300, only with accounts), the
// centre (asset details with accounts, the account-opening page without)
// and the current security's detail (372, unless folded). It offers the
// page's DetailPaneState. A notification of the view model updates the
// parts in place; only a change between having accounts and not builds the
// centre again.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qorvi::ui {
class LeftCenterRightLayout;
}
namespace qorvi::module {
class DetailPaneState;
class RightDetail;
}  // namespace qorvi::module

namespace qorvi::module::main {

class AccountProfile;
class MineAccountCard;
class MineProfileViewModel;
class NoAccountProfile;

class MineProfile final : public QWidget {
  Q_OBJECT

public:
  explicit MineProfile(MineProfileViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] ui::LeftCenterRightLayout* frame() const { return _frame; }
  [[nodiscard]] MineAccountCard* accountCard() const { return _accountCard; }
  // The centre in use; the other is null.
  [[nodiscard]] AccountProfile* accountProfile() const;
  [[nodiscard]] NoAccountProfile* noAccountProfile() const;
  [[nodiscard]] RightDetail* rightDetail() const { return _right; }
  [[nodiscard]] DetailPaneState& detailPaneState() const { return *_pane; }
  // Updates done since creation (tests and benches).
  [[nodiscard]] int refreshes() const { return _refreshes; }

  void refresh();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void buildCentre(bool withAccounts);

  MineProfileViewModel& _model;
  DetailPaneState* _pane;
  ui::LeftCenterRightLayout* _frame = nullptr;
  MineAccountCard* _accountCard = nullptr;
  QWidget* _centre = nullptr;
  QPointer<AccountProfile> _accountProfile;
  QPointer<NoAccountProfile> _noAccountProfile;
  RightDetail* _right = nullptr;
  int _refreshes = 0;
};

}  // namespace qorvi::module::main
