#include "app/module/custom/pages/tab_manage_view_model.h"

#include "app/config/statistic/custom_event.h"
#include "app/module/custom/template/custom_template_util.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/dialog_util.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"

#include <QFileInfo>
#include <QPointer>
#include <chrono>

namespace qorvi::module::custom {

using namespace std::chrono_literals;
using providers::custom::CustomManager;
using providers::custom::kSystemTemplateTypes;

namespace {

TabManageViewModel::Ask& askHook() {
  static TabManageViewModel::Ask ask;
  return ask;
}

TabManageViewModel::Reader& readerHook() {
  static TabManageViewModel::Reader reader;
  return reader;
}

// The app dialog: "提示", the message, "取消" only when importing is
// allowed, then "确定"; only "确定" answers yes.
QCoro::Task<bool> ask(QWidget* context, QString message, bool canImport) {
  if (askHook()) {
    QCoro::Task<bool> asking = askHook()(context, message, canImport);
    co_return co_await std::move(asking);
  }
  ui::DialogBuilder builder = [message, canImport](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
    auto* confirm = new ui::QORVDialogAction({.text = l10n::L10n{}.tradeTab_confirm(),
                                              .onPressed = [dialog] { dialog.pop(true); }});
    ui::QORVDialogOptions o;
    o.actions = {confirm};
    o.content = message;
    o.width = 400;
    o.showCancel = canImport;
    o.showClose = true;
    return new ui::QORVDialog(std::move(o), parent);
  };
  QCoro::Task<QVariant> shown = ui::showDialog(context, std::move(builder), {.barrierDismissible = false});
  const QVariant result = co_await std::move(shown);
  co_return result.typeId() == QMetaType::Bool && result.toBool();
}

}  // namespace

void TabManageViewModel::setAskForTesting(Ask ask) { askHook() = std::move(ask); }
void TabManageViewModel::setReaderForTesting(Reader reader) { readerHook() = std::move(reader); }

TabManageViewModel::TabManageViewModel() { _templates = filterListByType(_type); }

std::vector<CustomPageInfo> TabManageViewModel::filterListByType(TabType type) {
  const auto& data = CustomManager::shared().data();
  std::vector<CustomPageInfo> out;
  if (type != TabType::mine) {
    for (const auto t : kSystemTemplateTypes) {
      if (const auto it = data.systemTemplates().find(t); it != data.systemTemplates().end()) out.push_back(it->second);
    }
  }
  if (type != TabType::system) {
    for (const auto& page : data.templateList()) out.push_back(page);
  }
  return out;
}

void TabManageViewModel::updateData() {
  _templates = filterListByType(_type);
  notifyListeners();
}

void TabManageViewModel::selectType(int index) {
  if (index < 0 || index > 2) return;
  _type = static_cast<TabType>(index);
  _templates = filterListByType(_type);
  notifyListeners();
}

std::optional<QString> TabManageViewModel::messageOf(CustomImportResultType type) {
  const l10n::L10n t;
  switch (type) {
    case CustomImportResultType::importNoFile:
    case CustomImportResultType::importSuccess: return std::nullopt;
    case CustomImportResultType::fileDecodeError:
    case CustomImportResultType::contentDecodeError: return t.custom_import_error_file();
    case CustomImportResultType::importOldVersionFailed: return t.custom_import_error_old();
    case CustomImportResultType::importNewVersionFailed: return t.custom_import_error_new();
    case CustomImportResultType::importOldVersionWarning: return t.custom_import_warning_old();
    case CustomImportResultType::importNewVersionWarning: return t.custom_import_warning_new();
  }
  return std::nullopt;
}

QCoro::Task<void> TabManageViewModel::importTemplate(QWidget* context) {
  QPointer<QWidget> page(context);
  QCoro::Task<CustomImportResult> reading =
      readerHook() ? readerHook()() : CustomTemplateUtil::importTemplateFromFile();
  CustomImportResult result = co_await std::move(reading);
  if (result.resultType == CustomImportResultType::importNoFile) co_return;
  if (!CustomManager::shared().canImport(result.importTemplateList)) {
    // Refused before anything is asked, written or changed.
    ui::QORVLoading::showError(kWorkspaceFullText);
    co_return;
  }
  bool go = result.resultType == CustomImportResultType::importSuccess;
  if (const auto message = messageOf(result.resultType)) {
    QCoro::Task<bool> asking = ask(page.data(), *message, result.canImport());
    const bool yes = co_await std::move(asking);
    go = result.canImport() && yes;
  }
  if (!go || result.importTemplateList.empty()) co_return;
  // Only now, agreed, do the previews reach the documents folder.
  CustomTemplateUtil::saveThumbnails(result);
  if (!CustomManager::shared().importTemplate(result.importTemplateList)) {
    ui::QORVLoading::showError(kWorkspaceFullText);
    co_return;
  }
  ui::QORVLoading::showSuccess(l10n::L10n{}.custom_import_success(), {.duration = 2000ms});
}

EditTemplateViewModel::EditTemplateViewModel(CustomPageInfo page)
    : _page(std::move(page)), _editable(!_page.tabInfo.isSystem) {}

void EditTemplateViewModel::finishEditing(const QString& text) {
  const QString trimmed = text.trimmed();
  if (!trimmed.isEmpty() && trimmed != showName()) modifyTemplateName(trimmed);
  _editing = false;
  notifyListeners();
}

void EditTemplateViewModel::modifyTemplateName(const QString& text) {
  if (text.isEmpty() || !_editable) return;
  CustomManager::shared().modifyTemplateName(_page.id(), text);
  if (const auto renamed = CustomManager::shared().getCustomInfoByTabId(_page.id())) _page = *renamed;
  _editing = false;
  notifyListeners();
}

void EditTemplateViewModel::toggleEditStatus() {
  _editing = !_editing;
  (void)config::statistic::CustomEvent::startEditCustomTemplateName().report();
  notifyListeners();
}

QCoro::Task<void> EditTemplateViewModel::deleteTemplate(QWidget* context) {
  if (!_editable) co_return;
  (void)config::statistic::CustomEvent::deleteCustomTemplate().report();
  const qint64 id = _page.id();
  QPointer<EditTemplateViewModel> self(this);
  QCoro::Task<bool> asking = ui::DialogUtil::showConfirmDialog(
      context, l10n::L10n{}.custom_tips_delete_template(showName()),
      [id] { CustomManager::shared().deleteTemplate(id); });
  (void)co_await std::move(asking);
  if (self) self->notifyListeners();
}

bool EditTemplateViewModel::customThumbnailExist() const {
  return !_page.tabInfo.thumbNail.isEmpty() && QFileInfo(_page.tabInfo.thumbNail).isFile();
}

QString EditTemplateViewModel::getThumbnailPath() const {
  if (!_page.tabInfo.thumbNail.isEmpty()) return _page.tabInfo.thumbNail;
  static const char* const kSuffixes[] = {"empty", "2x2", "2x4", "3x3", "1x2", "1x3", "1x4", "classic_trade"};
  const qint64 id = _page.id();
  if (id < 1 || id > 8) return {};
  return QStringLiteral("assets/icons/[theme]/tp_") + QString::fromLatin1(kSuffixes[id - 1]) + QStringLiteral(".png");
}

}  // namespace qorvi::module::custom
