#include "app/widgets/dialog/consult_dialog.h"

#include "app/widgets/button/qorv_button.h"
#include "app/widgets/loading/toast_text.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/dialog_parts_p.h"
#include "app/widgets/dialog/dialog_text.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/focus/focus_scope_widget.h"
#include "app/widgets/layout/macos_close_button.h"
#include "app/widgets/mouse/mouse_tap_cursor_container.h"
#include "app/widgets/utils/key_event_ext.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::ui {

namespace {

const theme::TipsDialogStyle& tipsStyle(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().tipsDialog;
}

// Panel background with curved corners and a header strip across the top,
// with a hairline at its foot when asked.
dialog_parts::HeaderBox* tipsBox(const theme::TipsDialogStyle& st, int headerHeight, bool headerLine) {
  return new dialog_parts::HeaderBox({.background = &theme::CustomColor::panelBackground,
                                      .radius = st.radius,
                                      .headerHeight = headerHeight,
                                      .dividerTop = headerHeight - 0.5,
                                      .dividerHeight = headerLine ? 0.5 : 0});
}

// Sizes itself like a dialog: its width, and its height up to the window's
// less the screen margin (the body scrolls then), centred by the modal layer.
class TipsDialog final : public QWidget {
public:
  TipsDialog(int width, QWidget* parent) : QWidget(parent), _width(width) {
    setAttribute(Qt::WA_TranslucentBackground);
  }

  // `fixed`: the parts that never scroll, measured over `body`.
  void setParts(QWidget* scope, std::vector<QWidget*> fixed, QWidget* body) {
    _scope = scope;
    _scope->setParent(this);
    _fixed = std::move(fixed);
    _body = body;
  }

  [[nodiscard]] QSize sizeHint() const override {
    const QSize available = parentWidget() ? parentWidget()->size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const int width = std::min(_width, available.width());
    int natural = dialog_parts::heightAt(_body, width);
    for (const QWidget* part : _fixed) {
      if (!part->isHidden()) natural += part->sizeHint().height();
    }
    const int screenMargin = tipsStyle(this).screenMargin;
    return QSize(width, std::max(0, std::min(natural, available.height() - screenMargin)));
  }
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  bool event(QEvent* event) override { return dialog_parts::claimEscape(event) || QWidget::event(event); }
  void resizeEvent(QResizeEvent*) override {
    if (_scope) _scope->setGeometry(rect());
  }

private:
  int _width;
  QWidget* _scope = nullptr;
  std::vector<QWidget*> _fixed;
  QWidget* _body = nullptr;
};

QWidget* buildPcPopTips(QWidget* parent, DialogContext dialog, QWidget* content, const QString& title,
                        const QString& headerText, const PcPopTipsOptions& options) {
  const l10n::L10n texts = l10n::L10n::of(parent);
  const theme::TipsDialogStyle& st = tipsStyle(parent);
  auto* frame = new TipsDialog(st.pcWidth, parent);
  frame->setObjectName(QStringLiteral("pcPopTipsDialog"));
  auto* box = tipsBox(st, st.headerHeight, false);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QWidget(box);
  header->setFixedHeight(st.headerHeight);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  headerRow->addWidget(dialog_parts::headerText(headerText, st.headerPixelSize));
  auto* close = new MacosCloseButton([dialog] { dialog.pop(); }, header);
  close->setObjectName(QStringLiteral("tipsClose"));
  close->move(st.closeInset, st.closeInset);
  column->addWidget(header);

  // Icon and title, then the content: the part that scrolls when tall.
  auto* body = new QWidget;
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->setSpacing(0);
  const bool withIcon = options.tipIconPath && !options.tipIconPath->isEmpty();
  if (withIcon || !title.isEmpty()) {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    if (withIcon) {
      row->addSpacing(st.iconLeft);
      auto* iconColumn = new QVBoxLayout;
      iconColumn->setContentsMargins(0, st.iconTop, 0, 0);
      iconColumn->addWidget(new dialog_parts::TipIcon(*options.tipIconPath, st.iconSize));
      iconColumn->addStretch(1);
      row->addLayout(iconColumn);
    }
    if (!title.isEmpty()) {
      auto* titleLabel = new DialogText(title, st.title, ThemedColor::named(theme::ColorType::primaryText));
      titleLabel->setObjectName(QStringLiteral("tipsTitle"));
      auto* titleHolder = new QVBoxLayout;
      titleHolder->setContentsMargins(withIcon ? st.titlePaddingWithIcon : st.titlePadding);
      titleHolder->addWidget(titleLabel);
      row->addLayout(titleHolder, 1);
    } else {
      row->addStretch(1);
    }
    bodyColumn->addLayout(row);
  }
  if (content) {
    auto* contentHolder = new QVBoxLayout;
    contentHolder->setContentsMargins(withIcon ? st.contentPaddingWithIcon : options.contentPadding.toMargins());
    contentHolder->addWidget(content);
    bodyColumn->addLayout(contentHolder);
  }
  bodyColumn->addStretch(1);
  column->addWidget(dialog_parts::transparentScroll(body, box), 1);

  auto* buttons = new QWidget(box);
  auto* buttonRow = new QHBoxLayout(buttons);
  // Less the focus ring the buttons draw around themselves.
  const int ring = theme::AppTheme::of(parent).styles().dialogAction.ringRoom;
  buttonRow->setContentsMargins(st.buttonRowMargins - QMargins(0, ring, ring, ring));
  buttonRow->setSpacing(0);
  buttonRow->addStretch(1);
  if (options.showCancel) {
    auto* cancel = new QORVDialogAction({.type = QORVDialogActionType::cancel,
                                         .text = options.cancelText.value_or(texts.tradeTab_cancel()),
                                         .onPressed = [dialog] { dialog.pop(false); },
                                         .width = st.buttonWidth,
                                         .order = 2});
    cancel->setObjectName(QStringLiteral("tipsCancel"));
    buttonRow->addWidget(cancel);
  }
  if (options.showOk) {
    auto* ok = new QORVDialogAction({.type = QORVDialogActionType::primary,
                                     .text = options.okText.value_or(texts.tradePage_continue()),
                                     .onPressed = [dialog] { dialog.pop(true); },
                                     .width = st.buttonWidth,
                                     .order = 1,
                                     .autofocus = true});
    ok->setObjectName(QStringLiteral("tipsOk"));
    buttonRow->addWidget(ok);
  }
  // Without buttons the dialog closes by Escape, its close button or its content.
  column->addWidget(buttons);
  buttons->setVisible(options.showCancel || options.showOk);

  auto* scope = new FocusScopeWidget(box, [dialog](QWidget*, QKeyEvent* event) {
    if (KeyEventExt::isEsc(*event)) {
      dialog.pop();
      return KeyEventResult::handled;
    }
    // Arrows never move the focus off a button (nor anything else here).
    if (KeyEventExt::isArrowUp(*event) || KeyEventExt::isArrowDown(*event)) return KeyEventResult::handled;
    return KeyEventResult::ignored;
  });
  frame->setParts(scope, {header, buttons}, body);
  return frame;
}

// The close mark of the older dialog: a small primary badge with a white
// cross, in a square as high as the header.
class CloseMark final : public QWidget {
public:
  explicit CloseMark(QWidget* parent = nullptr) : QWidget(parent) {
    const int side = tipsStyle(parent).popHeaderHeight;
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
    theme::AppTheme::repaintOnChange(this);
  }

  [[nodiscard]] QSize sizeHint() const override { return minimumSize(); }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::TipsDialogStyle& st = tipsStyle(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF badge(st.closeBadgeAt, QSizeF(st.closeBadgeSize, st.closeBadgeSize));
    p.setPen(Qt::NoPen);
    p.setBrush(st.closeBadgeBg);
    p.drawEllipse(badge);
    QPen pen(st.closeCrossFg, st.closeCrossWidth);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const qreal arm = st.closeCrossArm;
    const QPointF c = badge.center();
    p.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    p.drawLine(c + QPointF(arm, -arm), c + QPointF(-arm, arm));
  }
};

QWidget* buildPopTips(QWidget* parent, DialogContext dialog, QWidget* content, const QString& headerText,
                      const PopTipsOptions& options) {
  const l10n::L10n texts = l10n::L10n::of(parent);
  const theme::TipsDialogStyle& st = tipsStyle(parent);
  const int headerHeight = st.popHeaderHeight;
  auto* frame = new TipsDialog(st.popWidth, parent);
  frame->setObjectName(QStringLiteral("popTipsDialog"));
  auto* box = tipsBox(st, headerHeight, options.showTitleBorder);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QWidget(box);
  header->setFixedHeight(headerHeight);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  headerRow->setSpacing(0);
  auto* close = new MouseTapCursorContainer(new CloseMark, {.onTap = [dialog] { dialog.pop(false); }});
  close->setObjectName(QStringLiteral("tipsCloseMark"));
  headerRow->addWidget(close);
  headerRow->addWidget(dialog_parts::headerText(headerText, st.headerPixelSize), 1);
  headerRow->addSpacing(headerHeight);
  column->addWidget(header);

  auto* body = new QWidget;
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(st.popBodyPadding, st.popBodyPadding, st.popBodyPadding, st.popBodyPadding);
  if (content) bodyColumn->addWidget(content);
  bodyColumn->addStretch(1);
  column->addWidget(dialog_parts::transparentScroll(body, box), 1);

  auto* buttons = new QWidget(box);
  buttons->setFixedHeight(st.popButtonRowHeight);
  auto* buttonRow = new QHBoxLayout(buttons);
  buttonRow->setContentsMargins(0, 0, 0, 0);
  buttonRow->setSpacing(0);
  buttonRow->addStretch(1);
  const auto button = [&](const QString& text, bool result, const char* name) {
    auto* b = new QORVButton(
        {.text = text,
         .textColor = ThemedColor::rule([](const theme::AppTheme& t) { return t.styles().tipsDialog.popButtonFg; }),
         .fontSize = st.popButtonFontSize,
         .fontWeight = st.popButtonFontWeight,
         .backgroundColor =
             ThemedColor::rule([](const theme::AppTheme& t) { return t.styles().tipsDialog.popButtonBg; }),
         .width = qreal(st.buttonWidth),
         .height = qreal(st.popButtonHeight),
         .radius = st.popButtonRadius,
         .onTap = [dialog, result] { dialog.pop(result); }});
    b->setObjectName(QString::fromLatin1(name));
    buttonRow->addWidget(b);
    buttonRow->addSpacing(st.popButtonSpacing);
  };
  button(options.cancelText.value_or(texts.tradeTab_cancel()), false, "popTipsCancel");
  if (options.showOk) button(options.okText.value_or(texts.tradePage_continue()), true, "popTipsOk");
  column->addWidget(buttons);

  // No keyboard handling of its own; the scope only keeps the focus inside.
  auto* scope = new FocusScopeWidget(box);
  frame->setParts(scope, {header, buttons}, body);
  return frame;
}

}  // namespace

QCoro::Task<bool> ConsultDialog::showPopTips(QWidget* context, QWidget* content, const theme::AppTheme&,
                                             const QString& headerText, PopTipsOptions options) {
  QPointer<QWidget> pending(content);
  // Made first: a lambda inside a co_await operand is destroyed twice by GCC 12.
  auto shown = showDialog(
      context,
      [pending, headerText, options](QWidget* parent, DialogContext dialog) {
        return buildPopTips(parent, dialog, pending.data(), headerText, options);
      },
      {.barrierDismissible = false, .name = QStringLiteral("pop_tips")});
  const QVariant result = co_await std::move(shown);
  if (pending && pending->parent() == nullptr) delete pending.data();
  co_return result.toBool();
}

QWidget* ConsultDialog::renderItem(const QString& value, const theme::AppTheme& theme, const QString& label,
                                   RenderItemOptions options) {
  const theme::CustomColor& palette = theme.color();
  const theme::TipsDialogStyle& st = theme.styles().tipsDialog;
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("renderItem"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(st.itemMargins);
  layout->setSpacing(0);

  auto* labelText = new ToastText(label, st.itemLabel, ThemedColor::named(theme::ColorType::secondaryText), 1, row);
  labelText->setAlignment(Qt::AlignLeft);
  labelText->setFixedWidth(st.itemLabelWidth);
  labelText->setFillWidth(true);
  layout->addWidget(labelText, 0, Qt::AlignTop);
  layout->addSpacing(st.itemLabelGap);

  const ThemedColor desc =
      options.descColor ? ThemedColor::fixed(*options.descColor) : ThemedColor::named(theme::ColorType::primaryText);
  auto* valueText = new ToastText(value, st.itemValue, desc, std::max(1, options.maxLines), row);
  valueText->setObjectName(QStringLiteral("renderItemValue"));
  valueText->setAlignment(Qt::AlignLeft);
  valueText->setFillWidth(true);
  valueText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  layout->addWidget(valueText, 1, Qt::AlignTop);

  if (!options.tips.isEmpty()) {
    const QColor tipsColor = options.tipsColor.value_or(palette.remarksText);
    auto* tips = new ToastText(options.tips, st.itemTips, ThemedColor::fixed(tipsColor), 1, row);
    layout->addSpacing(st.itemTipsGap);
    layout->addWidget(tips, 0, Qt::AlignTop);
    layout->addSpacing(st.itemTipsGap);
  }
  return row;
}

QCoro::Task<std::optional<bool>> ConsultDialog::showPCPopTips(QWidget* context, QWidget* content,
                                                              const theme::AppTheme&, const QString& title,
                                                              const QString& headerText, PcPopTipsOptions options) {
  // The content waits outside any window until the dialog takes it.
  QPointer<QWidget> pending(content);
  // Made first: a lambda inside a co_await operand is destroyed twice by GCC 12.
  auto shown = showDialog(
      context,
      [pending, title, headerText, options](QWidget* parent, DialogContext dialog) {
        return buildPcPopTips(parent, dialog, pending.data(), title, headerText, options);
      },
      {.barrierDismissible = false, .name = QStringLiteral("pc_pop_tips")});
  const QVariant result = co_await std::move(shown);
  // Never shown (no navigator): the content goes with the call.
  if (pending && pending->parent() == nullptr) delete pending.data();
  if (!result.isValid() || result.isNull()) co_return std::nullopt;
  co_return result.toBool();
}

}  // namespace qorvi::ui
