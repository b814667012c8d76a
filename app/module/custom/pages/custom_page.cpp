#include "app/module/custom/pages/custom_page.h"

#include "app/module/custom/pages/custom_content_page.h"
#include "app/module/custom/pages/custom_top_bar.h"
#include "app/module/custom/pages/custom_view_model.h"
#include "app/module/custom/pages/floating_view.h"
#include "app/module/custom/pages/page_manager.h"
#include "app/module/custom/pages/tab_manage_page.h"
#include "app/module/custom/pages/tab_manage_view_model.h"
#include "app/module/custom/pages/tool_box.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/watchers/visibility_builder.h"
#include "app_core/view_model/view_model_builder.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/spawn.h"
#include "hot_keys/hot_key_widget.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::custom {

namespace {

CustomPage::ManagerFactory& managerFactory() {
  static CustomPage::ManagerFactory factory;
  return factory;
}

}  // namespace

void CustomPage::setManagerFactory(ManagerFactory factory) { managerFactory() = std::move(factory); }

CustomPage::CustomPage(CustomViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("customPage"));
  _topBar = new CustomTopBar(_model, this);
  _body = new QWidget(this);
  _body->setObjectName(QStringLiteral("customPageBody"));
  rebuild();
}

CustomContentContainer* CustomPage::contentOf(qint64 tabId) const {
  auto it = _pages.find(tabId);
  return it == _pages.end() ? nullptr : it->second.data();
}

QWidget* CustomPage::currentChild() const {
  const std::optional<CustomTabInfo>& tab = _model.selectedTab();
  if (_model.currentIndex() == 0 || !tab) return _manager;
  return contentOf(tab->id);
}

void CustomPage::rebuild() {
  _topBar->rebuild();
  // Pages of tabs that left the bar go (their view models dispose their controllers).
  for (auto it = _pages.begin(); it != _pages.end();) {
    const bool listed = std::any_of(_model.tabInfos().begin(), _model.tabInfos().end(),
                                    [&](const CustomTabInfo& t) { return t.id == it->first; });
    if (listed && it->second) {
      ++it;
      continue;
    }
    delete it->second.data();
    it = _pages.erase(it);
  }
  QWidget* shown = nullptr;
  if (_model.currentIndex() == 0) {
    if (!_manager) {
      if (managerFactory()) {
        _manager = managerFactory()(_body);
      } else {
        QPointer<CustomViewModel> vm(&_model);
        TemplateManagerActions actions;
        actions.openNewTab = [vm](QWidget*, const CustomPageInfo& page) {
          if (vm) vm->openNewTab(page);
        };
        actions.exportTemplate = [vm](QWidget* context, qint64 id) {
          if (vm) async::spawn(vm->exportTemplate(context, id, false));
        };
        _manager = new TabManageContainer(std::move(actions), _body);
      }
      _manager->setObjectName(_manager->objectName().isEmpty() ? QStringLiteral("customManagerPage") : _manager->objectName());
    }
    shown = _manager;
  } else {
    const qint64 id = _model.selectedTab()->id;
    if (!contentOf(id)) _pages[id] = new CustomContentContainer(id, _model.captureKeyOf(id), _body);
    shown = contentOf(id);
  }
  if (_manager) _manager->setVisible(_manager == shown);
  for (auto& [id, page] : _pages) {
    if (page) page->setVisible(page == shown);
  }
  if (_model.showToolBox()) {
    const QPointF start = ToolBoxPanel::startPosition(this);
    if (!_toolBox) {
      QPointer<CustomViewModel> vm(&_model);
      _toolBox = ToolBoxPanel::createToolBoxPanel(
          _body, [vm] { if (vm) vm->closeToolBox(); }, l10n::L10n::of(this).custom_component_toolbox());
      _toolBox->show();
    } else {
      _toolBox->setStartPosition(start);
    }
    _toolBox->raise();
  } else if (_toolBox) {
    _toolBox->hide();
    _toolBox->deleteLater();
    _toolBox = nullptr;
  }
  layoutBody();
}

void CustomPage::layoutBody() {
  const int barHeight = _topBar->height();
  _topBar->setGeometry(0, 0, width(), barHeight);
  _body->setGeometry(0, barHeight + 1, width(), std::max(0, height() - barHeight - 1));
  if (_manager) _manager->setGeometry(_body->rect());
  for (auto& [id, page] : _pages) {
    if (page) page->setGeometry(_body->rect());
  }
}

void CustomPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutBody();
  if (_toolBox) _toolBox->setStartPosition(ToolBoxPanel::startPosition(this));
}

void CustomPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto& c = theme::AppTheme::of(this).color();
  p.fillRect(rect(), c.background);
  p.fillRect(QRect(0, _topBar->height(), width(), 1), c.primaryDivider);
}

CustomPageContainer::CustomPageContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("customPageContainer"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* hotKeys = new hot_keys::HotKeyWidget(
      {QStringLiteral("refreshMarket")},
      [](const hot_keys::HotKey&) { async::spawn(providers::RefreshManager::shared().refresh()); }, nullptr, this);
  auto* visibility = new ui::VisibilityBuilder(
      [hotKeys](bool visible, QWidget* current) -> QWidget* {
        hotKeys->setHotKeysEnabled(visible);
        if (current) return current;
        return new PageManagerContainer(
            [](QWidget* parent) -> QWidget* {
              return new view_model::ViewModelBuilder<CustomViewModel>(
                  {
                      .create = [] { return std::make_shared<CustomViewModel>(); },
                      .builder = [page = QPointer<CustomPage>()](QWidget& context, CustomViewModel& model) mutable -> QWidget* {
                        // Made under the builder: the page finds the page manager and the view model above it.
                        if (!page) page = new CustomPage(model, &context);
                        else page->rebuild();
                        return page.data();
                      },
                      .afterFirstFrame = [](QWidget& context, CustomViewModel& model) { model.tryGuide(&context); },
                  },
                  parent);
            },
            {});
      },
      {}, nullptr);
  hotKeys->setChild(visibility);
  column->addWidget(hotKeys);
}

CustomPage* CustomPageContainer::page() const { return findChild<CustomPage*>(); }

CustomViewModel* CustomPageContainer::viewModel() const {
  auto* builder = findChild<view_model::ViewModelBuilder<CustomViewModel>*>();
  return builder ? &builder->model() : nullptr;
}

}  // namespace qorvi::module::custom
