#include "app/config/statistic/custom_event.h"

#include "app/config/route_paths.h"
#include "app/config/statistic/event_description.h"
#include "safe_convert/text_reading.h"

#include <iterator>

namespace qorvi::config::statistic {

using namespace Qt::StringLiterals;

namespace {

const std::vector<EventRow>& customEventTable() {
  static const std::vector<EventRow> rows = {
      {"guideStart", EventKind::parametrised, u"main/custom"_qs, u"展示新手引导"_qs, u"showCustomGuide"_qs},
      {"guideShowPage", EventKind::parametrised, u"main/custom"_qs, u"展示新手引导指定页面"_qs, u"customGuideStep"_qs},
      {"guideClose", EventKind::fixed, u"main/custom"_qs, u"关闭新手引导"_qs, u"customGuideClose"_qs},
      {"guideFinish", EventKind::fixed, u"main/custom"_qs, u"完成新手引导"_qs, u"customGuideFinish"_qs},
      {"saveAsTemplate", EventKind::fixed, u"main/custom"_qs, u"保存为模板"_qs, u"saveAsTemplate"_qs},
      {"reportCardSize", EventKind::parametrised, u"main/custom"_qs, u"自定义卡片大小变化"_qs, u"cardSizeChange"_qs},
      {"saveTemplateConfirm", EventKind::fixed, u"main/custom"_qs, u"确定保存页面为模板"_qs, u"clickSaveTemplateConfirm"_qs},
      {"clickToolbox", EventKind::fixed, u"main/custom"_qs, u"点击工具箱"_qs, u"clickToolbox"_qs},
      {"showGridLineBg", EventKind::parametrised, u"main/custom"_qs, u"网格背景开关按钮点击"_qs, u"clickChangeGridLineBg"_qs},
      {"lockPage", EventKind::parametrised, u"main/custom"_qs, u"画布锁定按钮点击"_qs, u"clickLockItem"_qs},
      {"clickTabAdd", EventKind::fixed, u"main/custom"_qs, u"点击tab上的+按钮"_qs, u"clickTabAdd"_qs},
      {"renameTemplate", EventKind::fixed, u"main/custom"_qs, u"重命名模板"_qs, u"renameTemplate"_qs},
      {"showTemplateWindow", EventKind::fixed, u"main/custom"_qs, u"弹出为独立窗口"_qs, u"showTemplateWindow"_qs},
      {"showTemplateMenu", EventKind::fixed, u"main/custom"_qs, u"右击tab显示菜单"_qs, u"showTemplateMenu"_qs},
      {"closeTemplate", EventKind::fixed, u"main/custom"_qs, u"关闭模板"_qs, u"closeTemplate"_qs},
      {"clickToolboxItem", EventKind::parametrised, u"main/custom"_qs, u"点击工具箱里面的工具"_qs, u"clickToolboxItem"_qs},
      {"startEditCustomTemplateName", EventKind::fixed, u"main/custom"_qs, u"点击模板名称编辑"_qs, u"startEditCustomTemplateName"_qs},
      {"deleteCustomTemplate", EventKind::fixed, u"main/custom"_qs, u"点击删除自定义模板"_qs, u"deleteCustomTemplate"_qs},
      {"selectOrderType", EventKind::parametrised, u"trade"_qs, u"交易类型选择"_qs, u"selectOrderType"_qs},
      {"tradeDirectionBuy", EventKind::fixed, u"trade"_qs, u"交易页买入方向"_qs, u"tradeDirectionBuy"_qs},
      {"tradeDirectionSell", EventKind::fixed, u"trade"_qs, u"交易页卖出方向"_qs, u"tradeDirectionSell"_qs},
      {"exportTemplate", EventKind::parametrised, u"custom_template_manage"_qs, u"导出模板"_qs, u"custom_template_export"_qs},
      {"exportTemplateCancel", EventKind::operation, u"custom_template_manage"_qs, u"导出模板退出"_qs, u"custom_template_export_cancel"_qs, u"getSaveLocation, Operation was canceled by the user."_qs},
      {"exportTemplateFailed", EventKind::parametrised, u"custom_template_manage"_qs, u"导出模板失败"_qs, u"custom_template_export_failed"_qs},
      {"importTemplate", EventKind::parametrised, u"custom_template_manage"_qs, u"导入模板"_qs, u"custom_template_import"_qs},
      {"importTemplateError", EventKind::parametrised, u"custom_template_manage"_qs, u"导入模板失败"_qs, u"custom_template_import_error"_qs},
      {"importTemplateCancel", EventKind::operation, u"custom_template_manage"_qs, u"导入模板退出"_qs, u"custom_template_import_cancel"_qs, u"pickFile, Operation was canceled by the user."_qs},
  };
  return rows;
}

const EventRow& customEventRow(const char* member) { return findRow(customEventTable(), member); }

}  // namespace

std::span<const EventRow> CustomEvent::rows() { return customEventTable(); }

ClickEventMessage CustomEvent::guideStart(const QString& source) {
  return customEventRow("guideStart").event(u"show Guid from:"_qs + source);
}

ClickEventMessage CustomEvent::guideShowPage(const QString& text, int pageIndex) {
  return customEventRow("guideShowPage").event(u"show guide page:"_qs + text + u"pageIndex:"_qs + QString::number(pageIndex));
}

const ClickEventMessage& CustomEvent::guideClose() {
  static const ClickEventMessage event = customEventRow("guideClose").event();
  return event;
}

const ClickEventMessage& CustomEvent::guideFinish() {
  static const ClickEventMessage event = customEventRow("guideFinish").event();
  return event;
}

const ClickEventMessage& CustomEvent::saveAsTemplate() {
  static const ClickEventMessage event = customEventRow("saveAsTemplate").event();
  return event;
}

ClickEventMessage CustomEvent::reportCardSize(const QStringList& cardTexts) {
  return customEventRow("reportCardSize").event(desc::jsonText(desc::jsonList(cardTexts)));
}

const ClickEventMessage& CustomEvent::saveTemplateConfirm() {
  static const ClickEventMessage event = customEventRow("saveTemplateConfirm").event();
  return event;
}

const ClickEventMessage& CustomEvent::clickToolbox() {
  static const ClickEventMessage event = customEventRow("clickToolbox").event();
  return event;
}

ClickEventMessage CustomEvent::showGridLineBg(bool shown) {
  return customEventRow("showGridLineBg").event(u"showGridLine:"_qs + desc::boolText(shown, "true", "false"));
}

ClickEventMessage CustomEvent::lockPage(bool locked) {
  return customEventRow("lockPage").event(u"isPageLocked:"_qs + desc::boolText(locked, "true", "false"));
}

const ClickEventMessage& CustomEvent::clickTabAdd() {
  static const ClickEventMessage event = customEventRow("clickTabAdd").event();
  return event;
}

const ClickEventMessage& CustomEvent::renameTemplate() {
  static const ClickEventMessage event = customEventRow("renameTemplate").event();
  return event;
}

const ClickEventMessage& CustomEvent::showTemplateWindow() {
  static const ClickEventMessage event = customEventRow("showTemplateWindow").event();
  return event;
}

const ClickEventMessage& CustomEvent::showTemplateMenu() {
  static const ClickEventMessage event = customEventRow("showTemplateMenu").event();
  return event;
}

const ClickEventMessage& CustomEvent::closeTemplate() {
  static const ClickEventMessage event = customEventRow("closeTemplate").event();
  return event;
}

ClickEventMessage CustomEvent::clickToolboxItem(const QString& toolType) {
  return customEventRow("clickToolboxItem").event(toolType);
}

const ClickEventMessage& CustomEvent::startEditCustomTemplateName() {
  static const ClickEventMessage event = customEventRow("startEditCustomTemplateName").event();
  return event;
}

const ClickEventMessage& CustomEvent::deleteCustomTemplate() {
  static const ClickEventMessage event = customEventRow("deleteCustomTemplate").event();
  return event;
}

ClickEventMessage CustomEvent::selectOrderType(const QString& valueName) {
  return customEventRow("selectOrderType").event(valueName);
}

const ClickEventMessage& CustomEvent::tradeDirectionBuy() {
  static const ClickEventMessage event = customEventRow("tradeDirectionBuy").event();
  return event;
}

const ClickEventMessage& CustomEvent::tradeDirectionSell() {
  static const ClickEventMessage event = customEventRow("tradeDirectionSell").event();
  return event;
}

ClickEventMessage CustomEvent::exportTemplate(const QString& filePath) {
  return customEventRow("exportTemplate").event(desc::jsonText(Json{{"filePath", json::str(filePath)}}));
}

ClickEventMessage CustomEvent::exportTemplateCancel() { return customEventRow("exportTemplateCancel").event(); }

ClickEventMessage CustomEvent::exportTemplateFailed(const QString& errorInfo) {
  return customEventRow("exportTemplateFailed").event(desc::jsonText(Json{{"errorInfo", json::str(errorInfo)}}));
}

ClickEventMessage CustomEvent::importTemplate(const QString& filePath, const QString& resultName) {
  return customEventRow("importTemplate").event(desc::jsonText(Json{{"filePath", json::str(filePath)}, {"result", json::str(resultName)}}));
}

ClickEventMessage CustomEvent::importTemplateError(const QString& errorInfo) {
  return customEventRow("importTemplateError").event(desc::jsonText(Json{{"errorInfo", json::str(errorInfo)}}));
}

ClickEventMessage CustomEvent::importTemplateCancel() { return customEventRow("importTemplateCancel").event(); }

QString CustomEvent::cardConfigText(const QString& id, double x, double y, int zIndex, double width, double height,
                                    const QString& group) {
  return u"CCCardConfig >> id : "_qs + id + u", x: "_qs + safe_convert::realText(x) + u", y "_qs + safe_convert::realText(y) +
         u", zIndex: "_qs + QString::number(zIndex) + u", width: "_qs + safe_convert::realText(width) + u", height: "_qs +
         safe_convert::realText(height) + u" group:"_qs + group;
}

}  // namespace qorvi::config::statistic
