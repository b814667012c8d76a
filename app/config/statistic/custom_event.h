// Actions of the card workspace, its templates and guide, and the order panel's direction and type.
// Every member names its page, element and key; see event_table.h for the kinds.
#pragma once

#include "app/config/statistic/event_table.h"

#include <QStringList>
#include <optional>

namespace qorvi::config::statistic {

class CustomEvent final {
public:
  CustomEvent() = delete;

  static ClickEventMessage guideStart(const QString& source);
  static ClickEventMessage guideShowPage(const QString& text, int pageIndex);
  static const ClickEventMessage& guideClose();
  static const ClickEventMessage& guideFinish();
  static const ClickEventMessage& saveAsTemplate();
  static ClickEventMessage reportCardSize(const QStringList& cardTexts);
  static const ClickEventMessage& saveTemplateConfirm();
  static const ClickEventMessage& clickToolbox();
  static ClickEventMessage showGridLineBg(bool shown);
  static ClickEventMessage lockPage(bool locked);
  static const ClickEventMessage& clickTabAdd();
  static const ClickEventMessage& renameTemplate();
  static const ClickEventMessage& showTemplateWindow();
  static const ClickEventMessage& showTemplateMenu();
  static const ClickEventMessage& closeTemplate();
  static ClickEventMessage clickToolboxItem(const QString& toolType);
  static const ClickEventMessage& startEditCustomTemplateName();
  static const ClickEventMessage& deleteCustomTemplate();
  static ClickEventMessage selectOrderType(const QString& valueName);
  static const ClickEventMessage& tradeDirectionBuy();
  static const ClickEventMessage& tradeDirectionSell();
  static ClickEventMessage exportTemplate(const QString& filePath);
  static ClickEventMessage exportTemplateCancel();
  static ClickEventMessage exportTemplateFailed(const QString& errorInfo);
  static ClickEventMessage importTemplate(const QString& filePath, const QString& resultName);
  static ClickEventMessage importTemplateError(const QString& errorInfo);
  static ClickEventMessage importTemplateCancel();

  // One card's text in `reportCardSize`.
  static QString cardConfigText(const QString& id, double x, double y, int zIndex, double width, double height,
                                const QString& group);

  // Every member, in table order.
  static std::span<const EventRow> rows();
};

}  // namespace qorvi::config::statistic
