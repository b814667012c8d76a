#include "app/module/main/pages/news/news_index_view_model.h"

#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/module/utils/quotes/detail_pane_state.h"
#include "app/providers/l10n/l10n.h"

#include <QPointer>

namespace qorvi::module::main {

QString newsCategoryName(NewsCategory category, const QWidget* context) {
  const l10n::L10n& l = l10n::L10n::of(context);
  switch (category) {
    case NewsCategory::seven24: return l.newsTab_tabBar2();
    case NewsCategory::zhuanLan: return l.newsTab_zhuanLan();
    case NewsCategory::selfSelect: return l.newsTab_tabBar3();
    case NewsCategory::hk: return l.newsTab_tabBar4();
    case NewsCategory::us: return l.newsTab_tabBar5();
    case NewsCategory::hs: return l.newsTab_tabBar8();
    case NewsCategory::ipo: return l.newsTab_tabBar6();
    case NewsCategory::research: return l.newsTab_tabBar7();
  }
  return {};
}

NewsIndexViewModel::NewsIndexViewModel() : _pane(std::make_unique<DetailPaneState>(QStringLiteral("info"), true)) {
  if (controller::AppController* app = controller::AppController::instance()) {
    QPointer<NewsIndexViewModel> self(this);
    _action = std::make_shared<controller::Action>(kShowRightAction, [self](QVariantMap) -> QCoro::Task<QVariant> {
      if (self) self->setRightFolded(false);
      co_return QVariant();
    });
    app->registerAction(_action);
  }
}

NewsIndexViewModel::~NewsIndexViewModel() { dispose(); }

bool NewsIndexViewModel::isNewsCategory(NewsCategory category) {
  return category != NewsCategory::seven24 && category != NewsCategory::research;
}

bool NewsIndexViewModel::isNewsInfoContent() const { return isNewsCategory(store().currentCategory.value()); }

void NewsIndexViewModel::onTapCategory(NewsCategory category) {
  store().currentCategory = category;
  notifyListeners();
}

void NewsIndexViewModel::toggleRightFold() { setRightFolded(!_rightFolded); }

void NewsIndexViewModel::setRightFolded(bool folded) {
  _rightFolded = folded;
  _pane->setShown(!folded);
  notifyListeners();
}

void NewsIndexViewModel::dispose() {
  if (_action) {
    // Only our own registration goes: a newer page may have taken the id.
    if (controller::AppController* app = controller::AppController::instance()) {
      if (app->appActions().get(kShowRightAction) == _action) app->unregisterAction(kShowRightAction);
    }
    _action.reset();
  }
  if (!isDisposed()) view_model::ViewModelNotifier::dispose();
}

}  // namespace qorvi::module::main
