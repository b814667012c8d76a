#include "app/widgets/dialog/qorv_dialog_action.h"

#include "app/widgets/button/focusable_button.h"
#include "app/widgets/button/qorv_button.h"
#include "app_theme/custom_color.h"

#include <QHBoxLayout>

namespace qorvi::ui {

namespace {

QORVButton::Options buttonOptions(const QORVDialogAction::Options& o, QORVDialogActionType type) {
  QORVButton::Options b;
  b.text = o.text;
  b.fontSize = 14;
  b.fontWeight = 500;
  b.width = o.width;
  b.height = QORVDialogAction::kHeight;
  b.radius = 4;
  b.enabled = o.enabled;
  b.onTap = o.onPressed;
  if (type == QORVDialogActionType::primary) {
    b.textColor = ThemedColor::fixed(Qt::white);
    b.backgroundColor = ThemedColor::named(theme::ColorType::primary);
    b.border = QORVButton::Border{ThemedColor::named(theme::ColorType::primary), 1};
    b.overlay = QORVButton::Overlay{.followTheme = false};
  } else {
    b.textColor = ThemedColor::named(theme::ColorType::primaryText);
    b.disabledTextColor = ThemedColor::named(theme::ColorType::remarksText);
    b.backgroundColor = ThemedColor::named(theme::ColorType::panelBackground);
    b.border = QORVButton::Border{ThemedColor::member(&theme::CustomColor::extra17), 1};
    b.overlay = QORVButton::Overlay{.followTheme = true};
  }
  return b;
}

}  // namespace

QORVDialogAction::QORVDialogAction(Options options, QWidget* parent)
    : QWidget(parent), _type(options.type.value_or(QORVDialogActionType::primary)) {
  _button = new QORVButton(buttonOptions(options, _type));
  _focusable = new FocusableButton(_button, {.order = options.order, .autofocus = options.autofocus});
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kLeftMargin, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(_focusable);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool QORVDialogAction::hasKeyboardFocus() const { return _focusable->hasKeyboardFocus(); }

}  // namespace qorvi::ui
