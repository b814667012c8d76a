// The real application in a sub-window, with one more method of the group
// "common" ("watchlist_probe") through which the tests read the group-manager
// window: its groups, selection, input row and asset rows, and where its
// controls sit (window coordinates) for the clicks the tests make. A window
// kind of its own ("watchlist_left_list_probe") shows the self-select left
// list as a sub-window's card would; the probe reads where its rows sit
// (screen coordinates) and the window's current security.
#include "support/probe_app.h"

#include "app/core/window/common_method_handler.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/watchlist/left_list/self_stock_page.h"
#include "app/module/utils/watchlist/lists/watch_stocks_list.h"
#include "app/module/utils/watchlist/lists/watchlist_tab.h"
#include "app/widgets/table/grid_view.h"
#include "app/module/watchlist/pages/group_manager/create_group_input_widget.h"
#include "app/module/watchlist/pages/group_manager/watchlist_group_list_tile.h"
#include "app/module/watchlist/pages/group_manager/watchlist_group_manager_view_model.h"
#include "app/module/watchlist/pages/group_manager/watchlist_group_manager_window_info.h"
#include "app/module/watchlist/pages/group_manager/watchlist_manage_left_widget.h"
#include "app/module/watchlist/pages/group_manager/watchlist_manage_right.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/watchlist/pages/stock_manage/watch_stocks_manage_view_model.h"
#include "packages/app_theme/app_theme.h"
#include "packages/app_theme/settings_style.h"
#include "packages/app_theme/styles.h"
#include "app/widgets/dialog/qorv_dialog.h"

#include <QApplication>
#include <QVBoxLayout>

namespace {

using namespace qorvi;
using namespace qorvi::module::watchlist;

WatchlistGroupManagerContainer* container() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = top->findChild<WatchlistGroupManagerContainer*>()) return found;
  }
  return nullptr;
}

Json point(const QWidget* widget, QPointF local) {
  const QPoint at = widget->mapTo(widget->window(), local.toPoint());
  return Json{{"x", at.x()}, {"y", at.y()}};
}

Json state() {
  Json out = Json::object();
  WatchlistGroupManagerContainer* root = container();
  if (root == nullptr) return out;
  const QWidget* window = root->window();
  out["window"] = Json{{"width", window->width()},
                       {"height", window->height()},
                       {"fixed", window->minimumSize() == window->maximumSize()},
                       {"id", std::to_string(window->winId())}};
  WatchlistGroupManagerViewModel* model = root->model();
  WatchlistManageLeftWidget* left = root->left();
  const QWidget* viewport = left->list()->viewport();
  const std::vector<WatchlistGroup> groups = model->groups();
  Json rows = Json::array();
  for (int i = 0; i < static_cast<int>(groups.size()); ++i) {
    const QRectF rect = left->list()->itemRect(i);
    const auto at = [&](WatchlistGroupListTile::Part part) {
      return point(viewport, WatchlistGroupListTile::iconBox(part, rect.width()).center() + rect.topLeft());
    };
    rows.push_back(Json{{"id", groups[size_t(i)].groupId},
                        {"name", groups[size_t(i)].groupName().toStdString()},
                        {"centre", point(viewport, rect.center())},
                        {"edit", at(WatchlistGroupListTile::Part::edit)},
                        {"delete", at(WatchlistGroupListTile::Part::remove)},
                        {"drag", at(WatchlistGroupListTile::Part::drag)}});
  }
  out["groups"] = rows;
  out["selected"] = model->selectGroupId();
  const QWidget* button = left->newGroupButton();
  out["newGroup"] = point(button, QRectF(button->rect()).center());
  out["input"] = left->input() != nullptr && left->input()->isVisible();
  Json assets = Json::array();
  if (WatchStocksManageViewModel* vm = root->right()->model()) {
    for (const auto& row : vm->rows()) assets.push_back(row.symbol().toUpper().toStdString());
  }
  out["assets"] = assets;
  bool dialog = false;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (auto* d : top->findChildren<ui::QORVDialog*>()) dialog = dialog || d->isVisible();
  }
  out["dialog"] = dialog;
  return out;
}

// What this process's own copy of the watchlist holds.
Json copy() {
  const WatchlistManager& manager = WatchlistManager::shared();
  Json groups = Json::array();
  Json all = Json::array();
  for (const WatchlistGroup& g : manager.data().groups) {
    groups.push_back(g.groupName().toStdString());
    if (g.groupId == 1) {
      for (const QString& a : g.assets) all.push_back(a.toUpper().toStdString());
    }
  }
  return Json{{"groups", groups},
              {"all", all},
              {"autoSort", manager.watchProfile().isAutomaticSort.value_or(false)}};
}

// The check box of the automatic sort in a settings window, in window coordinates.
Json autoSortBox() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (QWidget* w : top->findChildren<QWidget*>()) {
      if (!w->isVisible() || !QByteArray(w->metaObject()->className()).endsWith("WatchListAutoSortSetting")) continue;
      const theme::SettingOptionStyle& style = theme::AppTheme::of(w).styles().settingOption;
      const int rowTop = style.blockTop + style.titlePixelSize + style.titleGap;
      Json out = point(w, QPointF(style.blockLeft + 7, rowTop + 10));
      out["id"] = std::to_string(w->window()->winId());
      return out;
    }
  }
  return Json::object();
}

// The left list's group 1 rows where the screen shows them, and this
// window's current security.
Json leftList() {
  Json out{{"current", module::CurrentStockManager::instance().symbol().toStdString()}, {"rows", Json::array()}};
  SelfStockPageDefault* left = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!left) left = top->findChild<SelfStockPageDefault*>();
  }
  if (left == nullptr || !left->isVisible()) return out;
  out["id"] = std::to_string(left->window()->winId());
  auto* tab = left->findChild<WatchlistTab*>();
  WatchStocksList* list = tab ? tab->stocks()->listOf(kAllGroupId) : nullptr;
  WatchStocksListBody* body = list ? list->body() : nullptr;
  if (body == nullptr || !body->isVisible()) return out;
  const QWidget* viewport = body->view()->viewport();
  for (int row = 0; row < body->rows().rowCount(); ++row) {
    const QPoint at = viewport->mapToGlobal(body->view()->rowRect(row).center().toPoint());
    out["rows"].push_back(Json{{"symbol", body->rows().symbolAt(row).toStdString()}, {"x", at.x()}, {"y", at.y()}});
  }
  out["selected"] = body->view()->selectedRow();
  return out;
}

// A sub-window showing the left list, as the card workspace's windows do.
class LeftListWindowInfo final : public window::WindowInfo {
public:
  [[nodiscard]] QString type() const override { return QStringLiteral("watchlist_left_list_probe"); }
  [[nodiscard]] QString title(const QWidget*) const override { return QStringLiteral("自选探针"); }
  QWidget* windowEntry(QWidget* parent) override {
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new SelfStockPageDefault(false, page));
    return page;
  }
};

QCoro::Task<Json> probe(qint64, Json data) {
  const std::string action = data.is_object() ? data.value("action", std::string("state")) : std::string("state");
  if (action == "leftList") co_return leftList();
  if (action == "copy") co_return copy();
  if (action == "autoSortBox") co_return autoSortBox();
  co_return state();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("watchlist_probe"), &probe);
    window::WindowManager::instance().registerWindow(QStringLiteral("watchlist_left_list_probe"), [](const Json&) {
      return std::make_shared<LeftListWindowInfo>();
    });
  });
}
