#include "app/widgets/dialog/dialog_util.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/consult_dialog.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "async/spawn.h"
#include "frame/first_frame.h"
#include "frame/frame_phase.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::ui {

namespace {

// Two buttons on a question: Cancel (order 2) and the main one (order 1,
// focused at start), each closing the dialog with its value.
QWidget* buildTwoButtonDialog(QWidget* parent, DialogContext dialog, QORVDialogOptions options, const QString& cancelText, const QString& confirmText,
                              std::function<void()> onCancel, std::function<void()> onConfirm) {
  auto* cancel = new QORVDialogAction({.type = QORVDialogActionType::cancel,
                                       .text = cancelText,
                                       .onPressed =
                                           [dialog, onCancel] {
                                             if (!dialog.pop(false)) return;
                                             if (onCancel) onCancel();
                                           },
                                       .order = 2});
  cancel->setObjectName(QStringLiteral("dialogCancel"));
  auto* confirm = new QORVDialogAction({.type = QORVDialogActionType::primary,
                                        .text = confirmText,
                                        .onPressed =
                                            [dialog, onConfirm] {
                                              if (!dialog.pop(true)) return;
                                              if (onConfirm) onConfirm();
                                            },
                                        .order = 1,
                                        .autofocus = true});
  confirm->setObjectName(QStringLiteral("dialogConfirm"));
  options.actions = {cancel, confirm};
  options.type = DialogActionType::ask;
  options.showCancel = false;
  options.width = 400;
  options.bottomMargin = 100;
  options.showClose = true;
  return new QORVDialog(std::move(options), parent);
}

// A line edit on which Enter does nothing.
class NameEdit final : public QLineEdit {
public:
  using QLineEdit::QLineEdit;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
  }
};

// The name field of the save-as-template dialog: 32 high on a hover strip,
// outlined in every state; Enter in it does nothing.
class TemplateNameField final : public QWidget {
public:
  explicit TemplateNameField(const QString& initial, QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("templateName"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 32);
    column->setSpacing(0);
    _strip = new Strip;
    auto* stripLayout = new QVBoxLayout(_strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    _edit = new NameEdit(initial);
    _edit->setFrame(false);
    _edit->setFixedHeight(32);
    _edit->setTextMargins(8, 0, 8, 0);
    _edit->setFont(theme::pcThemedFont(theme::TextStyle{.pixelSize = 13}).font(_edit->font()));
    stripLayout->addWidget(_edit);
    column->addWidget(_strip);
    applyTheme();
    // The watch ends with this widget.
    theme::AppTheme::watch(this, [this](theme::AppTheme&) { applyTheme(); });
  }

  [[nodiscard]] QLineEdit* edit() const { return _edit; }

private:
  // The strip behind the field, with the field's outline.
  class Strip final : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
      const theme::CustomColor& c = theme::AppTheme::of(this).color();
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      p.fillRect(rect(), c.hoverBackground);
      p.setPen(QPen(c.secondaryDivider, 1));
      p.setBrush(c.contentBackground);
      p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
  };

  void applyTheme() {
    const theme::CustomColor& c = theme::AppTheme::of(this).color();
    QPalette p = _edit->palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, c.primaryText);
    p.setColor(QPalette::PlaceholderText, c.remarksText);
    _edit->setPalette(p);
    _strip->update();
  }

  Strip* _strip;
  QLineEdit* _edit;
};

}  // namespace

QCoro::Task<bool> DialogUtil::showConfirmDialog(QWidget* context, const QString& message,
                                                std::function<void()> onConfirm) {
  const l10n::L10n texts = l10n::L10n::of(context);
  QORVDialogOptions options;
  options.content = message;
  // Made first: a lambda inside a co_await operand is destroyed twice by GCC 12.
  auto shown = showDialog(
      context,
      [options, onConfirm, cancelText = texts.accountFind_edit_AccountName_cancel(),
       confirmText = texts.accountFind_edit_AccountName_confirm()](QWidget* parent, DialogContext dialog) {
        return buildTwoButtonDialog(parent, dialog, options, cancelText, confirmText, {}, onConfirm);
      },
      {.barrierDismissible = false, .name = QStringLiteral("confirm_dialog")});
  const QVariant result = co_await std::move(shown);
  // Escape or the close button give no value: not confirmed.
  co_return result.toBool();
}

QCoro::Task<bool> DialogUtil::showCloseTabDialog(QWidget* context, const QString& message,
                                                 std::function<void()> onGiveUp, std::function<void()> onSave) {
  const l10n::L10n texts = l10n::L10n::of(context);
  QORVDialogOptions options;
  options.title = message;
  // Made first: a lambda inside a co_await operand is destroyed twice by GCC 12.
  auto shown = showDialog(
      context,
      [options, onGiveUp, onSave, giveUp = texts.custom_tab_save_tips_give_up(),
       save = texts.self_select_tab_save()](QWidget* parent, DialogContext dialog) {
        return buildTwoButtonDialog(parent, dialog, options, giveUp, save, onGiveUp, onSave);
      },
      {.barrierDismissible = false, .name = QStringLiteral("close_tab_dialog")});
  const QVariant result = co_await std::move(shown);
  co_return result.toBool();
}

QCoro::Task<void> DialogUtil::saveAsTemplate(QWidget* context, QString headerText,
                                             std::function<QString(QWidget*)> titleOf,
                                             std::function<void(const QString&)> onConfirm, QString initialContent) {
  auto* field = new TemplateNameField(initialContent);
  QPointer<QLineEdit> edit(field->edit());
  // The field holds the keyboard: it takes it after the dialog has handed it
  // to its Continue button on the first frame.
  frame::afterFirstFrame(field->edit(), [edit] {
    frame::addPostFrameCallback([edit] {
      if (edit) edit->setFocus(Qt::OtherFocusReason);
    });
  });
  const QString title = titleOf ? titleOf(context) : QString();
  const QString ok = l10n::L10n::of(context).accountFind_edit_AccountName_confirm();
  QPointer<QWidget> alive(context);
  const std::optional<bool> answer =
      co_await ConsultDialog::showPCPopTips(context, field, theme::AppTheme::of(context), title, headerText,
                                            {.okText = ok, .showCancel = true});
  if (answer != true) co_return;
  // The field went with the dialog; its text was read as the dialog closed.
  const QString name = edit ? edit->text().trimmed() : QString();
  if (name.isEmpty()) {
    QORVLoading::showInfo(l10n::L10n::of(alive.data()).accountFind_edit_AccountName_unspace());
    co_return;
  }
  if (edit) edit->clear();
  if (onConfirm) onConfirm(name);
}

void DialogUtil::showSaveAsTemplateDialog(QWidget* context, const QString& headerText,
                                          std::function<QString(QWidget*)> titleOf,
                                          std::function<void(const QString&)> onConfirm,
                                          const QString& initialContent) {
  async::spawn(saveAsTemplate(context, headerText, std::move(titleOf), std::move(onConfirm), initialContent));
}

}  // namespace qorvi::ui
