#include "app/module/main/pages/asset/mine_profile.h"

#include "app/module/main/pages/asset/account_profile.h"
#include "app/module/main/pages/asset/figure_table.h"
#include "app/module/main/pages/asset/mine_account_card.h"
#include "app/module/main/pages/asset/mine_profile_view_model.h"
#include "app/module/main/pages/asset/no_account_profile.h"
#include "app/module/utils/quotes/detail_pane_state.h"
#include "app/module/utils/tables/common_card/right_detail.h"
#include "app/widgets/layout/left_center_right_layout.h"
#include "app_theme/app_theme.h"
#include "state/provider_scope.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main {

MineProfile::MineProfile(MineProfileViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model), _pane(new DetailPaneState(QStringLiteral("asset"), !model.isRightFold(), this)) {
  setObjectName(QStringLiteral("mineProfile"));
  state::ProviderScope::of(this).provide<DetailPaneState>(_pane);
  const theme::AssetPageStyle st = assetStyles(this).page;
  _accountCard = new MineAccountCard(model);
  _centre = new QWidget;
  auto* centreColumn = new QVBoxLayout(_centre);
  centreColumn->setContentsMargins(0, 0, 0, 0);
  _right = new RightDetail;
  const bool accounts = MineProfileViewModel::hasAccounts();
  _frame = new ui::LeftCenterRightLayout(_accountCard, _centre, _right,
                                         {.leftWidth = st.leftWidth,
                                          .rightWidth = st.rightWidth,
                                          .showLeft = accounts,
                                          .showRight = !model.isRightFold()},
                                         this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_frame);
  buildCentre(accounts);
  _model.listen(this, [this] { refresh(); });
  theme::AppTheme::repaintOnChange(this);
}

AccountProfile* MineProfile::accountProfile() const { return _accountProfile; }

NoAccountProfile* MineProfile::noAccountProfile() const { return _noAccountProfile; }

void MineProfile::buildCentre(bool withAccounts) {
  delete _accountProfile.data();
  delete _noAccountProfile.data();
  if (withAccounts) {
    _accountProfile = new AccountProfile(_model, _centre);
    _centre->layout()->addWidget(_accountProfile);
  } else {
    _noAccountProfile = new NoAccountProfile(_model, _centre);
    _centre->layout()->addWidget(_noAccountProfile);
  }
}

void MineProfile::refresh() {
  ++_refreshes;
  const bool accounts = MineProfileViewModel::hasAccounts();
  if (accounts != bool(_accountProfile)) buildCentre(accounts);
  _frame->setShowLeft(accounts);
  _frame->setShowRight(!_model.isRightFold());
  _pane->setShown(!_model.isRightFold());
  const AssetFigures figures = AssetFigures::current();
  if (accounts) _accountCard->setFigures(figures);
  if (_accountProfile) _accountProfile->setFigures(figures);
  if (_noAccountProfile) _noAccountProfile->setFoldExpanded(!_model.isRightFold());
}

void MineProfile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), assetStyles(this).page.pageBg);
}

}  // namespace qorvi::module::main
