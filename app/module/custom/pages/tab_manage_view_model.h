// The template manager (the workspace's "布局管理"): the built-in and the
// user's templates by kind, import with its messages, and per template the
// rename and delete of a user template.
#pragma once

#include "app/module/custom/template/custom_import_result.h"
#include "app/providers/custom_manager/custom_page_info.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace qorvi::module::custom {

using providers::custom::CustomPageInfo;

enum class TabType { all, system, mine };

// What the manager asks of the workspace page around it.
struct TemplateManagerActions {
  // Opens the template as a new tab.
  std::function<void(QWidget* context, const CustomPageInfo& page)> openNewTab;
  // Exports the template (its stored picture) to a file.
  std::function<void(QWidget* context, qint64 templateId)> exportTemplate;
};

class TabManageViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  // The dialog's answer for a message: true to import. Tests answer here.
  using Ask = std::function<QCoro::Task<bool>(QWidget* context, const QString& message, bool canImport)>;
  static void setAskForTesting(Ask ask);
  // The file reading behind "导入模板". Tests read a file of their own.
  using Reader = std::function<QCoro::Task<CustomImportResult>()>;
  static void setReaderForTesting(Reader reader);

  TabManageViewModel();

  [[nodiscard]] TabType selectedType() const { return _type; }
  [[nodiscard]] const std::vector<CustomPageInfo>& templateList() const { return _templates; }

  // The built-ins in type order, the user's in saved order, or both.
  [[nodiscard]] static std::vector<CustomPageInfo> filterListByType(TabType type);
  void updateData();
  void selectType(int index);
  // Picks a file, tells the user what it holds and imports what may be.
  QCoro::Task<void> importTemplate(QWidget* context);

  // Shown when an import would pass the workspace's bounds.
  inline static const QString kWorkspaceFullText = QStringLiteral("模板或卡片数量已达上限，无法导入");

  // The message shown for a result, and whether importing is allowed.
  [[nodiscard]] static std::optional<QString> messageOf(CustomImportResultType type);

private:
  TabType _type = TabType::all;
  std::vector<CustomPageInfo> _templates;
};

class EditTemplateViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  explicit EditTemplateViewModel(CustomPageInfo page);

  [[nodiscard]] const CustomPageInfo& page() const { return _page; }
  [[nodiscard]] bool editable() const { return _editable; }
  [[nodiscard]] bool editing() const { return _editing; }

  // Leaving the field: the text trimmed renames when it differs.
  void finishEditing(const QString& text);
  // Enter: renames with the text as typed (an empty text changes nothing).
  void modifyTemplateName(const QString& text);
  void toggleEditStatus();
  QCoro::Task<void> deleteTemplate(QWidget* context);

  [[nodiscard]] bool customThumbnailExist() const;
  [[nodiscard]] QString getThumbnailPath() const;
  [[nodiscard]] QString showName() const { return _page.tabInfo.showName(); }

private:
  CustomPageInfo _page;
  bool _editable;
  bool _editing = false;
};

}  // namespace qorvi::module::custom
