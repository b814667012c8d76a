// The tip and confirmation dialogs of the trade screens: the desktop tip
// dialog (header bar with a close button, optional icon and title, any
// content, Cancel and Continue, keyboard operation), the older centred-header
// confirmation used for order cancellation, and the label-and-value row their
// contents are made of. Sizes come from the theme's tipsDialog style.
#pragma once

#include <QColor>
#include <QCoro/QCoroTask>
#include <QMarginsF>
#include <QString>
#include <optional>

class QWidget;

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::ui {

struct PcPopTipsOptions {
  // Unset: "取消" and "继续".
  std::optional<QString> cancelText;
  std::optional<QString> okText;
  bool showCancel = true;
  bool showOk = true;
  // Inset of the content when there is no icon.
  QMarginsF contentPadding{24, 8, 24, 8};
  // An SVG shown before the title; unset or empty: no icon.
  std::optional<QString> tipIconPath;
};

struct PopTipsOptions {
  std::optional<QString> cancelText;
  std::optional<QString> okText;
  bool showOk = true;
  bool showTitleBorder = true;
};

struct RenderItemOptions {
  // Unset: the theme's primary text colour.
  std::optional<QColor> descColor;
  int maxLines = 1;
  QString tips;
  // Unset: the theme's remarks (hint) text colour.
  std::optional<QColor> tipsColor;
};

class ConsultDialog final {
public:
  ConsultDialog() = delete;

  // Shows `content` (taken over) in the desktop tip dialog. Yields true for
  // Continue, false for Cancel, nothing for Escape or the close button.
  static QCoro::Task<std::optional<bool>> showPCPopTips(QWidget* context, QWidget* content,
                                                        const theme::AppTheme& theme, const QString& title,
                                                        const QString& headerText, PcPopTipsOptions options = {});

  // The older confirmation: true for OK, false for Cancel or the close mark.
  static QCoro::Task<bool> showPopTips(QWidget* context, QWidget* content, const theme::AppTheme& theme,
                                       const QString& headerText, PopTipsOptions options = {});

  // One row: the label (74 wide), the value (wrapping to `maxLines`) and an
  // optional tip after it.
  [[nodiscard]] static QWidget* renderItem(const QString& value, const theme::AppTheme& theme, const QString& label,
                                           RenderItemOptions options = {});
};

}  // namespace qorvi::ui
