#include "app/widgets/dialog/qorv_dialog_action.h"

#include "app/widgets/button/focusable_button.h"
#include "app/widgets/button/qorv_button.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QHBoxLayout>

namespace qorvi::ui {

namespace {

QORVButton::Options buttonOptions(const QORVDialogAction::Options& o, QORVDialogActionType type,
                                  const theme::DialogActionStyle& st) {
  QORVButton::Options b;
  b.text = o.text;
  b.fontSize = st.fontSize;
  b.fontWeight = st.fontWeight;
  b.width = o.width.value_or(st.width);
  b.height = st.height;
  b.radius = st.radius;
  b.enabled = o.enabled;
  b.onTap = o.onPressed;
  if (type == QORVDialogActionType::primary) {
    b.textColor = ThemedColor::fixed(Qt::white);
    b.backgroundColor = ThemedColor::named(theme::ColorType::primary);
    b.border = QORVButton::Border{ThemedColor::named(theme::ColorType::primary), st.borderWidth};
    b.overlay = QORVButton::Overlay{.followTheme = false};
  } else {
    b.textColor = ThemedColor::named(theme::ColorType::primaryText);
    b.disabledTextColor = ThemedColor::named(theme::ColorType::remarksText);
    b.backgroundColor = ThemedColor::named(theme::ColorType::panelBackground);
    b.border = QORVButton::Border{
        ThemedColor::rule([](const theme::AppTheme& t) { return t.styles().dialogAction.cancelBorder; }),
        st.borderWidth};
    b.overlay = QORVButton::Overlay{.followTheme = true};
  }
  return b;
}

}  // namespace

QORVDialogAction::QORVDialogAction(Options options, QWidget* parent)
    : QWidget(parent), _type(options.type.value_or(QORVDialogActionType::primary)) {
  const theme::DialogActionStyle& st = theme::AppTheme::of(parent).styles().dialogAction;
  _button = new QORVButton(buttonOptions(options, _type, st));
  _focusable = new FocusableButton(_button, {.order = options.order, .autofocus = options.autofocus});
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(st.leftMargin, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(_focusable);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool QORVDialogAction::hasKeyboardFocus() const { return _focusable->hasKeyboardFocus(); }

}  // namespace qorvi::ui
