// The workspace document of one user: the open tabs in bar order, the
// user's own templates in saved order, the eight built-in templates (made
// afresh with every document, never stored) and the lookup of all three by
// id (one id space). Its JSON is the user box's "custom" value and the
// content of template files.
#pragma once

#include "app/providers/custom_manager/custom_page_info.h"
#include "app/providers/custom_manager/system_template.h"
#include "json/json.h"

#include <QHash>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace qorvi::ccview {
class CCCardManager;
}

namespace qorvi::providers::custom {

class CustomData final {
public:
  // Built-ins, then the tabs, then the templates enter the lookup; a later
  // entry of the same id replaces an earlier one.
  CustomData(std::vector<CustomPageInfo> tabList, std::vector<CustomPageInfo> templateList);
  // Only the built-in templates.
  [[nodiscard]] static CustomData defaults();

  // Reads a document element by element: a missing or non-list "tabList" or
  // "templateList" is empty, elements that are not objects are skipped, both
  // lists empty give the defaults. Anything but an object gives the defaults.
  [[nodiscard]] static CustomData fromJson(const Json& json);
  [[nodiscard]] static CustomData fromJson(const Json& json, const ccview::CCCardManager& registry);
  // {"tabList": [...], "templateList": [...]}; built-ins are never written.
  [[nodiscard]] Json toJson() const;

  [[nodiscard]] const std::vector<CustomPageInfo>& tabList() const { return _tabList; }
  [[nodiscard]] const std::vector<CustomPageInfo>& templateList() const { return _templateList; }
  [[nodiscard]] const std::map<SystemTemplateType, CustomPageInfo>& systemTemplates() const { return _systemTemplates; }

  // The page of a tab, user template or built-in template; null when none.
  // Valid until the document changes.
  [[nodiscard]] CustomPageInfo* pageInfoById(qint64 id);
  [[nodiscard]] const CustomPageInfo* pageInfoById(qint64 id) const;
  [[nodiscard]] bool isTab(qint64 id) const;
  [[nodiscard]] bool isUserTemplate(qint64 id) const;

  // An id no page has: the larger of `now` and the largest id in use + 1,
  // so two pages made within one millisecond never share one.
  [[nodiscard]] qint64 newId(qint64 now) const;

  void addNewTab(CustomPageInfo page);
  // Removes the tab of that id; false when there is none.
  bool closeTab(qint64 id);
  // Swaps two tabs by id; false when either is not a tab.
  bool switchTabs(qint64 a, qint64 b);
  // As a user template (isSystem false), appended.
  void saveNewTemplate(CustomPageInfo page);
  // Replaces the user template named by the page's source (else its own id)
  // in its place, keeping the target's id and dropping the source; false
  // when there is no such user template (nothing changes).
  bool overwriteTemplate(const CustomPageInfo& page);
  // Replaces the user template of the page's id in its place (a tab of that
  // id stays a tab); the lookup takes the page either way.
  void updateTemplate(const CustomPageInfo& page);
  // Removes the user template and starts deleting its picture off the
  // window's thread.
  void deleteTemplate(qint64 id);
  // Deletes the file at `path` on a worker thread; an empty path names none.
  static void deleteThumbnail(const QString& path);

private:
  void reindex();

  std::vector<CustomPageInfo> _tabList;
  std::vector<CustomPageInfo> _templateList;
  std::map<SystemTemplateType, CustomPageInfo> _systemTemplates;
  // Where each id's page sits: 0 built-in, 1 tab, 2 template, and its index.
  struct Where {
    int list = 0;
    std::size_t index = 0;
  };
  QHash<qint64, Where> _byId;
};

}  // namespace qorvi::providers::custom
