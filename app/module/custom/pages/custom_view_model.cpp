#include "app/module/custom/pages/custom_view_model.h"

#include "clock/clock.h"
#include "app/config/statistic/custom_event.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/safe_convert.h"
#include "app/core/window/window_manager.h"
#include "app/module/custom/guide/custom_guide_manager.h"
#include "app/module/custom/pages/page_manager.h"
#include "app/module/custom/template/custom_template_util.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app/providers/custom_manager/system_template.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/dialog/dialog_util.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/spawn.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <algorithm>

namespace qorvi::module::custom {

Q_LOGGING_CATEGORY(lcWorkspacePage, "qorvi.custom.page")

namespace {

using providers::custom::CustomManager;

CustomManager& workspace() { return CustomManager::shared(); }

constexpr double kThumbnailRatio = 0.3;
// The workspace's toasts stay 2 s, without a mask.
constexpr int kToastMs = 2000;

std::optional<qint64> tabIdOf(const window::WindowTypeInfo& info) { return core::asTOrNull4Value<qint64>(info.identify); }

CustomViewModel::TemplateExporter& exporter() {
  static CustomViewModel::TemplateExporter instance;
  return instance;
}

// The picture of a template as Base64 (empty without a readable file).
QString thumbnailBase64(const QString& path) {
  if (path.isEmpty()) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(file.readAll().toBase64());
}

}  // namespace

void CustomViewModel::setTemplateExporter(TemplateExporter exporter_) { exporter() = std::move(exporter_); }

CustomViewModel::CustomViewModel() {
  _initData();
  QPointer<CustomViewModel> self(this);
  _windowListener = window::WindowManager::instance().addWindowListener(
      [self](const QString& event, const std::optional<window::WindowTypeInfo>& info) {
        if (self) self->windowEvent(event, info);
      });
  _storeListener = connect(&workspace(), &state::ChangeNotifier::changed, this, [this] {
    if (workspace().showGridBg() == _showGridBg) return;
    _showGridBg = workspace().showGridBg();
    notifyListeners();
  });
  _actions = workspace().customAction().stream().listen([this](const providers::custom::CustomAction& action) {
    if (std::holds_alternative<providers::custom::CustomOpenTabAction>(action)) {
      handleOpenNewTab();
    } else if (const auto* close = std::get_if<providers::custom::CustomCloseTabAction>(&action)) {
      handleCloseTab(close->tabId);
    }
  });
}

CustomViewModel::~CustomViewModel() { dispose(); }

void CustomViewModel::_initData() {
  // Tabs already in a card window (this page was built after they popped out).
  for (const auto& [id, info] : window::WindowManager::instance().openWindows()) {
    if (info.type != kWindowType) continue;
    if (std::optional<qint64> tab = tabIdOf(info)) _poppedOut.insert(*tab);
  }
  _showGridBg = workspace().showGridBg();
  _tabInfos = storeTabs();
  _selectedTab.reset();
  if (std::optional<CustomTabInfo> selected = workspace().selectTabInfo(); selected && indexOf(selected->id) >= 0) {
    _selectedTab = selected;
  }
  _isPageLocked = _selectedTab ? _selectedTab->ccLayoutConfig.isLocked : false;
  buildMenuInfos();
  for (const CustomTabInfo& tab : _tabInfos) _captureKeys[tab.id] = ui::CaptureKey::create(_nextCaptureIndex++);
}

void CustomViewModel::buildMenuInfos() {
  QPointer<CustomViewModel> self(this);
  auto plain = [](const QWidget* c) { return theme::AppTheme::of(c).styles().workspaceToolbar.iconFg; };
  auto active = [self, plain](auto flag) {
    return [self, plain, flag](const QWidget* c) {
      return self && (self->*flag)() ? theme::AppTheme::of(c).styles().workspaceToolbar.activeFg : plain(c);
    };
  };
  _menuInfos.clear();
  _menuInfos.push_back({QStringLiteral("assets/images/custom_item_refresh.svg"), 18, plain, {}, {}});
  _menuInfos.push_back({QStringLiteral("assets/images/custom_item_lock.svg"), 18, active(&CustomViewModel::isPageLocked),
                        [self](QWidget* c) {
                          if (self) self->togglePageLocked(c);
                        },
                        GuideType::locked});
  _menuInfos.push_back({QStringLiteral("assets/images/custom_item_gridlines.svg"), 18,
                        active(&CustomViewModel::showGridBg),
                        [self](QWidget*) {
                          if (self) self->toggleGridBg();
                        },
                        {}});
  _menuInfos.push_back({QStringLiteral("assets/images/custom_item_toolbox.svg"), 18,
                        active(&CustomViewModel::showToolBox),
                        [self](QWidget*) {
                          if (!self) return;
                          self->_toggleToolBox();
                          (void)config::statistic::CustomEvent::clickToolbox().report();
                        },
                        GuideType::toolbox});
  _menuInfos.push_back({QStringLiteral("assets/images/custom_item_save.svg"), 18, plain,
                        [self](QWidget* c) {
                          if (!self) return;
                          self->showSaveAsDialog(c);
                          (void)config::statistic::CustomEvent::saveAsTemplate().report();
                        },
                        {}});
  _menuInfos.push_back({QStringLiteral("assets/images/custom_item_guide.svg"), 18, plain,
                        [self](QWidget* c) {
                          if (!self) return;
                          CustomGuideManager::shared().startGuide(c);
                          (void)config::statistic::CustomEvent::guideStart(QStringLiteral("user click")).report();
                        },
                        {}});
}

std::vector<CustomTabInfo> CustomViewModel::storeTabs() const {
  std::vector<CustomTabInfo> tabs;
  for (const CustomPageInfo& page : workspace().data().tabList()) {
    if (!_poppedOut.contains(page.tabInfo.id)) tabs.push_back(page.tabInfo);
  }
  return tabs;
}

int CustomViewModel::indexOf(qint64 tabId) const {
  for (std::size_t i = 0; i < _tabInfos.size(); ++i) {
    if (_tabInfos[i].id == tabId) return static_cast<int>(i);
  }
  return -1;
}

std::optional<ui::CaptureKey> CustomViewModel::captureKeyOf(qint64 tabId) const {
  auto it = _captureKeys.find(tabId);
  if (it == _captureKeys.end()) return std::nullopt;
  return it->second;
}

int CustomViewModel::currentIndex() const {
  if (!_selectedTab) return 0;
  const int i = indexOf(_selectedTab->id);
  return i < 0 ? 0 : i + 1;
}

void CustomViewModel::takeLockOf(const std::optional<CustomTabInfo>& tab) {
  if (!tab) return;
  std::optional<CustomPageInfo> page = workspace().getCustomInfoByTabId(tab->id);
  _isPageLocked = page ? page->tabInfo.ccLayoutConfig.isLocked : tab->ccLayoutConfig.isLocked;
}

void CustomViewModel::handleOpenNewTab() {
  _tabInfos = storeTabs();
  if (_tabInfos.empty()) {
    _selectedTab.reset();
  } else {
    _selectedTab = _tabInfos.back();
    if (!_captureKeys.contains(_selectedTab->id)) {
      _captureKeys[_selectedTab->id] = ui::CaptureKey::create(_nextCaptureIndex++);
    }
    takeLockOf(_selectedTab);
  }
  notifyListeners();
}

void CustomViewModel::handleCloseTab(qint64 tabId) {
  if (_selectedTab && _selectedTab->id == tabId) {
    _toolBoxOpen = false;
    const int i = indexOf(tabId);
    if (_tabInfos.size() > 1 && i >= 0) {
      _selectedTab = i > 0 ? _tabInfos[i - 1] : _tabInfos[1];
      takeLockOf(_selectedTab);
    } else {
      _selectedTab.reset();
    }
  }
  _captureKeys.erase(tabId);
  _tabInfos = storeTabs();
  // The current tab follows the store's record (a rename or lock since).
  if (_selectedTab) {
    const int i = indexOf(_selectedTab->id);
    if (i >= 0) _selectedTab = _tabInfos[i];
  }
  notifyListeners();
}

void CustomViewModel::windowEvent(const QString& event, const std::optional<window::WindowTypeInfo>& info) {
  if (_disposed || !info || info->type != kWindowType) return;
  if (event == window::WindowManager::kBindEvent) _reloadTabList(*info, true);
  else if (event == window::WindowManager::kDestroyEvent) _reloadTabList(*info, false);
}

void CustomViewModel::_reloadTabList(const window::WindowTypeInfo& info, bool bind) {
  const std::optional<qint64> id = tabIdOf(info);
  if (!id) return;
  if (bind) {
    _poppedOut.insert(*id);
    const int i = indexOf(*id);
    if (i >= 0) {
      _tabInfos.erase(_tabInfos.begin() + i);
      if (i > 0) {
        _selectedTab = _tabInfos[i - 1];
        takeLockOf(_selectedTab);
      } else {
        _selectedTab.reset();
      }
    } else {
      _selectedTab.reset();
    }
  } else {
    _poppedOut.remove(*id);
    _tabInfos = storeTabs();
    const int i = indexOf(*id);
    if (i >= 0) {
      _selectedTab = _tabInfos[i];
      takeLockOf(_selectedTab);
      if (!_captureKeys.contains(*id)) _captureKeys[*id] = ui::CaptureKey::create(_nextCaptureIndex++);
    } else {
      _selectedTab.reset();
    }
  }
  notifyListeners();
}

void CustomViewModel::addNewCCViewConfig(const QString& type) {
  if (!_selectedTab) return;
  workspace().addComponent(type, _selectedTab->id);
}

bool CustomViewModel::removeCCViewConfig(const QString& cardId) {
  return _selectedTab ? removeCCViewConfig(cardId, _selectedTab->id) : false;
}

bool CustomViewModel::removeCCViewConfig(const QString& cardId, qint64 tabId) {
  return workspace().removeCCViewFromTab(cardId, tabId);
}

void CustomViewModel::tryGuide(QWidget* context) {
  _navigation.cancel();
  _navigation = main_layout::MainLayoutNavigator::shared().barKeySubject().stream().listen([this](const QString& key) {
    if (key == QLatin1String("custom")) return;
    CustomGuideManager::shared().closeGuide(true);
    closeToolBox();
  });
  CustomGuideManager::shared().tryGuide(context);
}

void CustomViewModel::closeToolBox() {
  if (!_toolBoxOpen) return;
  _toolBoxOpen = false;
  notifyListeners();
}

void CustomViewModel::tapAdd() {
  if (!_selectedTab) openNewTab(providers::custom::SystemTemplate::getDefaultEmptyTemplate());
  else selectManage();
}

void CustomViewModel::selectManage() {
  _selectedTab.reset();
  notifyListeners();
}

void CustomViewModel::openNewTab(const CustomPageInfo& page) {
  _toolBoxOpen = page.id() == 1;
  if (workspace().openTabWithTemplate(page.id()) < 0) _toolBoxOpen = false;
}

void CustomViewModel::changeSelectTab(const CustomTabInfo& tab) {
  if (_selectedTab && _selectedTab->id == tab.id) return;
  _selectedTab = tab;
  takeLockOf(_selectedTab);
  _toolBoxOpen = false;
  workspace().updateSelectTabId(tab.id);
  notifyListeners();
}

bool CustomViewModel::isTabDestBeforeTabSource(const CustomTabInfo& dest, const CustomTabInfo& source) const {
  return indexOf(dest.id) < indexOf(source.id);
}

void CustomViewModel::switchTab(const CustomTabInfo& dest, const CustomTabInfo& source) {
  const int a = indexOf(dest.id);
  const int b = indexOf(source.id);
  if (a < 0 || b < 0 || a == b) return;
  std::swap(_tabInfos[a], _tabInfos[b]);
  notifyListeners();
  // By ids: tabs in card windows are not in this bar.
  workspace().switchTab(dest.id, source.id);
}

void CustomViewModel::updateConfigName(qint64 tabId, const QString& name) {
  if (!_selectedTab || _selectedTab->id != tabId || _tabInfos.empty()) return;
  _selectedTab->setName(name);
  if (const int i = indexOf(tabId); i >= 0) _tabInfos[i].setName(name);
  workspace().renameTab(tabId, name);
  notifyListeners();
}

void CustomViewModel::togglePageLocked(QWidget* context) {
  if (!_selectedTab) return;
  _isPageLocked = !_isPageLocked;
  if (PageManager* manager = PageManager::of(context)) {
    if (CustomPageController* page = manager->getPageController(_selectedTab->id)) page->changePageLocked(_isPageLocked);
  }
  _selectedTab->ccLayoutConfig.isLocked = _isPageLocked;
  if (const int i = indexOf(_selectedTab->id); i >= 0) _tabInfos[i].ccLayoutConfig.isLocked = _isPageLocked;
  notifyListeners();
  const l10n::L10n& t = l10n::L10n::of(context);
  ui::QORVLoading::showToast(_isPageLocked ? t.custom_toolbox_lock_success() : t.custom_toolbox_lock_open());
  (void)config::statistic::CustomEvent::lockPage(_isPageLocked).report();
}

void CustomViewModel::_toggleToolBox() {
  _toolBoxOpen = !_toolBoxOpen;
  notifyListeners();
}

void CustomViewModel::toggleGridBg() {
  workspace().toggleGridBg();
  (void)config::statistic::CustomEvent::showGridLineBg(workspace().showGridBg()).report();
}

QCoro::Task<void> CustomViewModel::saveAsNewTab(QString name, std::optional<CustomTabInfo> tab) {
  if (!tab) co_return;
  QPointer<CustomViewModel> self(this);
  const qint64 tabId = tab->id;
  const QString path = CustomTemplateUtil::getCustomThumbNailPath();
  if (std::optional<ui::CaptureKey> key = captureKeyOf(tabId)) {
    QCoro::Task<void> capturing = ui::CaptureController::captureAsFile(key->key, path, kThumbnailRatio);
    co_await std::move(capturing);
  }
  if (!self) co_return;
  const bool written = QFile::exists(path);
  workspace().saveTabToTemplate(tabId, name, written ? path : QString(), false);
  notifyListeners();
}

void CustomViewModel::showSaveAsDialog(QWidget* context) {
  if (!_selectedTab) return;
  QPointer<CustomViewModel> self(this);
  const QString title = l10n::L10n::of(context).custom_save_as_template();
  QPointer<QWidget> where(context);
  ui::DialogUtil::showSaveAsTemplateDialog(
      context, title, [](QWidget* c) { return l10n::L10n::of(c).custom_save_as_template(); },
      [self, where](const QString& name) {
        if (!self) return;
        async::spawn([self, where, name]() -> QCoro::Task<void> {
          if (!self) co_return;
          QCoro::Task<void> saving = self->saveAsNewTab(name, self->_selectedTab);
          co_await std::move(saving);
          if (where) ui::QORVLoading::showToast(l10n::L10n::of(where).custom_toolbox_template_save_success());
          (void)config::statistic::CustomEvent::saveTemplateConfirm().report();
        });
      });
}

QCoro::Task<void> CustomViewModel::exportTemplate(QWidget* context, qint64 tabId, bool needCreateThumbNail) {
  std::optional<CustomPageInfo> page = workspace().getCustomInfoByTabId(tabId);
  if (!page) co_return;
  QPointer<CustomViewModel> self(this);
  QPointer<QWidget> where(context);
  const ui::LoadingKey loading = ui::QORVLoading::show();
  CustomPageInfo copy = page->copyWith();
  if (needCreateThumbNail) {
    if (std::optional<ui::CaptureKey> key = captureKeyOf(tabId)) {
      QCoro::Task<std::optional<QByteArray>> capturing = ui::CaptureController::captureAsData(key->key, kThumbnailRatio);
      const std::optional<QByteArray> png = co_await std::move(capturing);
      if (png) copy.tabInfo.thumbNail = QString::fromLatin1(png->toBase64());
    }
  } else {
    copy.tabInfo.thumbNail = thumbnailBase64(page->tabInfo.thumbNail);
  }
  ui::QORVLoading::dismiss();
  (void)loading;
  if (!self || !where) co_return;
  std::vector<CustomPageInfo> pages;
  pages.push_back(std::move(copy));
  QCoro::Task<std::optional<bool>> exporting = exporter() ? exporter()(where, std::move(pages))
                                                          : CustomTemplateUtil::exportTemplateToFile(std::move(pages));
  const std::optional<bool> written = co_await std::move(exporting);
  if (!written || !where) co_return;
  const l10n::L10n& t = l10n::L10n::of(where);
  ui::ToastOptions options;
  options.duration = std::chrono::milliseconds(kToastMs);
  ui::QORVLoading::showToast(*written ? t.custom_export_success() : t.custom_export_failed(), options);
}

QCoro::Task<void> CustomViewModel::showCloseTabDialog(QWidget* context, qint64 tabId) {
  std::optional<CustomPageInfo> page = workspace().getCustomInfoByTabId(tabId);
  if (!page) {
    qCWarning(lcWorkspacePage).noquote() << QStringLiteral("customInfo not found during closing tab,tabId is ") + QString::number(tabId);
    co_return;
  }
  if (!page->isConfigChanged()) {
    closeTabReal(tabId);
    co_return;
  }
  QPointer<CustomViewModel> self(this);
  // The window, not the tab that asked: the bar may rebuild its tabs while
  // the question is open, and the answer must still be carried out.
  QPointer<QWidget> where(context ? context->window() : nullptr);
  const l10n::L10n& t = l10n::L10n::of(context);
  auto toastSaved = [where] {
    if (where) ui::QORVLoading::showToast(l10n::L10n::of(where).custom_toolbox_template_save_success());
  };
  const CustomPageInfo closing = *page;
  // The answers are made before the question: lambdas and texts made inside a
  // co_await operand are destroyed twice by GCC 12 (a page copy among them).
  const QString title = t.custom_tab_save_tips_title();
  std::function<void()> giveUp = [self, tabId] {
    if (self) self->closeTabReal(tabId);
  };
  std::function<void()> save = [self, where, closing, tabId, toastSaved] {
    if (!self) return;
    if (closing.tabInfo.isSystem) {
      if (!where) return;
      ui::DialogUtil::showSaveAsTemplateDialog(
          where, l10n::L10n::of(where).custom_save_as_template(),
          [](QWidget* c) { return l10n::L10n::of(c).custom_save_as_template(); },
          [self, closing, tabId, toastSaved](const QString& name) {
            if (!self) return;
            async::spawn([self, closing, tabId, toastSaved, name]() -> QCoro::Task<void> {
              if (!self) co_return;
              QCoro::Task<void> saving = self->saveAsNewTab(name, closing.tabInfo);
              co_await std::move(saving);
              toastSaved();
              if (self) self->closeTabReal(tabId);
            });
          });
      return;
    }
    async::spawn([self, closing, tabId, toastSaved]() -> QCoro::Task<void> {
      if (!self) co_return;
      QCoro::Task<void> saving = self->overWriteTab(closing);
      co_await std::move(saving);
      toastSaved();
      if (self) self->closeTabReal(tabId);
    });
  };
  QCoro::Task<bool> asking = ui::DialogUtil::showCloseTabDialog(context, title, std::move(giveUp), std::move(save));
  (void)co_await std::move(asking);
}

void CustomViewModel::closeTabReal(qint64 tabId) { workspace().closeTab(tabId); }

QCoro::Task<void> CustomViewModel::overWriteTab(CustomPageInfo page) {
  QPointer<CustomViewModel> self(this);
  const qint64 tabId = page.id();
  const QString folder = AppUtils::documentsDirectory();
  // A new user's documents folder may not exist yet.
  (void)QDir().mkpath(folder);
  const QString path = folder + QLatin1Char('/') + QString::number(tabId) + QLatin1Char('_') +
                       QString::number(clock::defaultClock().msSinceEpoch()) + QStringLiteral(".png");
  if (std::optional<ui::CaptureKey> key = captureKeyOf(tabId)) {
    QCoro::Task<void> capturing = ui::CaptureController::captureAsFile(key->key, path, 1.0);
    co_await std::move(capturing);
  }
  if (!self) co_return;
  // A source template deleted meanwhile: the store keeps the tab as a new
  // template under its shown name.
  workspace().saveTabToTemplate(tabId, page.tabInfo.showName(), QFile::exists(path) ? path : QString(), true);
  notifyListeners();
}

void CustomViewModel::dispose() {
  if (_disposed) return;
  _disposed = true;
  _actions.cancel();
  _navigation.cancel();
  if (_windowListener) window::WindowManager::instance().removeWindowListener(_windowListener);
  _windowListener = 0;
  disconnect(_storeListener);
  view_model::ViewModelNotifier::dispose();
}

}  // namespace qorvi::module::custom
