// The workspace page's view model: which tabs this window shows in its bar
// (tabs popped out into a card window stay out until that window closes),
// which is current (none: the template gallery), the toolbox, grid and lock
// flags, the six tool icons and one capture key per tab. It mirrors the
// workspace store and steers it; every tab, card and template lives there.
// A card window makes one too, so its canvas finds the same view model.
#pragma once

#include "app/module/custom/base/card_remover.h"
#include "app/module/custom/pages/custom_menu_info.h"
#include "app/providers/custom_manager/custom_page_info.h"
#include "app/providers/custom_manager/custom_tab_info.h"
#include "app/widgets/capture/capture_controller.h"
#include "app_core/view_model/view_model_notifier.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QSet>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace qorvi::window {
struct WindowTypeInfo;
}

namespace qorvi::module::custom {

using providers::custom::CustomPageInfo;
using providers::custom::CustomTabInfo;

class CustomViewModel final : public view_model::ViewModelNotifier, public CardRemover {
  Q_OBJECT

public:
  inline static const QString kWindowType = QStringLiteral("custom_combine");
  // Writes pages to a template file chosen by the user: true written, false
  // failed, none cancelled. The template file's export unless one is set
  // (tests).
  using TemplateExporter = std::function<QCoro::Task<std::optional<bool>>(QWidget* context, std::vector<CustomPageInfo>)>;
  static void setTemplateExporter(TemplateExporter exporter);

  CustomViewModel();
  ~CustomViewModel() override;

  [[nodiscard]] const std::vector<CustomTabInfo>& tabInfos() const { return _tabInfos; }
  [[nodiscard]] const std::optional<CustomTabInfo>& selectedTab() const { return _selectedTab; }
  [[nodiscard]] bool toolBoxOpen() const { return _toolBoxOpen; }
  [[nodiscard]] bool showGridBg() const { return _showGridBg; }
  [[nodiscard]] bool isPageLocked() const { return _isPageLocked; }
  [[nodiscard]] const std::vector<CustomMenuInfo>& menuInfos() const { return _menuInfos; }
  [[nodiscard]] const std::map<qint64, ui::CaptureKey>& captureKeys() const { return _captureKeys; }
  [[nodiscard]] std::optional<ui::CaptureKey> captureKeyOf(qint64 tabId) const;
  // Tabs whose card window is open (kept out of the bar).
  [[nodiscard]] const QSet<qint64>& poppedOut() const { return _poppedOut; }

  // 0 for the gallery, else 1 + the current tab's place in the bar.
  [[nodiscard]] int currentIndex() const;
  [[nodiscard]] bool showToolBox() const { return _toolBoxOpen && _selectedTab.has_value(); }

  // Store actions and card windows.
  void handleOpenNewTab();
  void handleCloseTab(qint64 tabId);
  void _reloadTabList(const window::WindowTypeInfo& info, bool bind);

  void addNewCCViewConfig(const QString& type);
  [[nodiscard]] bool removeCCViewConfig(const QString& cardId) override;
  [[nodiscard]] bool removeCCViewConfig(const QString& cardId, qint64 tabId);

  // The page's first frame: starts the first-use guide while it is due.
  // Leaving the side-bar page "custom" then closes the guide (and its tab)
  // and the toolbox.
  void tryGuide(QWidget* context);
  void closeToolBox();

  void tapAdd();
  void selectManage();
  void openNewTab(const CustomPageInfo& page);
  void changeSelectTab(const CustomTabInfo& tab);
  [[nodiscard]] bool isTabDestBeforeTabSource(const CustomTabInfo& dest, const CustomTabInfo& source) const;
  void switchTab(const CustomTabInfo& dest, const CustomTabInfo& source);
  void updateConfigName(qint64 tabId, const QString& name);
  void togglePageLocked(QWidget* context);
  void _toggleToolBox();
  void toggleGridBg();

  // Saves the tab's cards (and a picture of its canvas) as a new template.
  QCoro::Task<void> saveAsNewTab(QString name, std::optional<CustomTabInfo> tab);
  // The toolbar's "另存为模板" for the current tab.
  void showSaveAsDialog(QWidget* context);
  QCoro::Task<void> exportTemplate(QWidget* context, qint64 tabId, bool needCreateThumbNail = false);
  QCoro::Task<void> showCloseTabDialog(QWidget* context, qint64 tabId);
  void closeTabReal(qint64 tabId);
  QCoro::Task<void> overWriteTab(CustomPageInfo page);

  // A window of this tab opened or closed (also used by tests).
  void windowEvent(const QString& event, const std::optional<window::WindowTypeInfo>& info);

  void dispose();

private:
  void _initData();
  void buildMenuInfos();
  [[nodiscard]] std::vector<CustomTabInfo> storeTabs() const;
  [[nodiscard]] int indexOf(qint64 tabId) const;
  void takeLockOf(const std::optional<CustomTabInfo>& tab);

  std::vector<CustomTabInfo> _tabInfos;
  std::optional<CustomTabInfo> _selectedTab;
  bool _toolBoxOpen = false;
  bool _showGridBg = false;
  bool _isPageLocked = false;
  std::vector<CustomMenuInfo> _menuInfos;
  std::map<qint64, ui::CaptureKey> _captureKeys;
  QSet<qint64> _poppedOut;
  int _nextCaptureIndex = 0;

  streams::Subscription _actions;
  streams::Subscription _navigation;
  QMetaObject::Connection _storeListener;
  int _windowListener = 0;
  bool _disposed = false;
};

}  // namespace qorvi::module::custom
