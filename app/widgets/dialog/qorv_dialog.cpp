#include "app/widgets/dialog/qorv_dialog.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/dialog_parts_p.h"
#include "app/widgets/dialog/dialog_text.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/focus/focus_scope_widget.h"
#include "app/widgets/layout/macos_close_button.h"
#include "app/widgets/painting/box_shadow.h"
#include "app/widgets/utils/key_event_ext.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace qorvi::ui {

QORVDialog::QORVDialog(QORVDialogOptions options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  setObjectName(QStringLiteral("qorvDialog"));
  setAttribute(Qt::WA_TranslucentBackground);
  const l10n::L10n texts = l10n::L10n::of(this);
  const theme::DialogStyle& st = dialogStyle();

  // Content background, the header bar and the divider under it.
  _box = new dialog_parts::HeaderBox({.background = &theme::CustomColor::contentBackground,
                                      .radius = st.radius,
                                      .headerHeight = st.headerHeight,
                                      .dividerTop = qreal(st.headerHeight),
                                      .dividerHeight = qreal(st.dividerHeight)});
  auto* column = new QVBoxLayout(_box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _header = new QWidget(_box);
  _header->setFixedHeight(st.headerHeight);
  auto* headerRow = new QHBoxLayout(_header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  headerRow->addWidget(
      dialog_parts::headerText(_options.headerText.value_or(texts.hotKeyAlert_tips()), st.headerPixelSize));
  column->addWidget(_header);
  column->addSpacing(st.dividerHeight);

  _bodyWidget = new QWidget;
  buildBody(_bodyWidget);
  _scroll = dialog_parts::transparentScroll(_bodyWidget, _box);
  column->addWidget(_scroll, 1);

  buildActions();
  column->addWidget(_actionRow);

  if (_options.showClose) {
    _closeButton = new MacosCloseButton([this] { closeDialog(); }, _header);
    _closeButton->move(st.closeInset, st.closeInset);
    _closeButton->raise();
  }

  _scope = new FocusScopeWidget(_box, [this](QWidget*, QKeyEvent* event) {
    return handleKey(event) ? KeyEventResult::handled : KeyEventResult::ignored;
  }, this);
}

QORVDialog::~QORVDialog() = default;

const theme::DialogStyle& QORVDialog::dialogStyle() const { return theme::AppTheme::of(this).styles().dialog; }

void QORVDialog::buildBody(QWidget* body) {
  const theme::DialogStyle& st = dialogStyle();
  auto* outer = new QVBoxLayout(body);
  outer->setContentsMargins(0, st.bodyTopGap, 0, 0);
  outer->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  outer->addLayout(row);
  outer->addStretch(1);

  if (_options.type != DialogActionType::none) {
    const QString path = _options.type == DialogActionType::tips ? QStringLiteral("assets/images/yichang.svg")
                                                                  : QStringLiteral("assets/images/yiwen.svg");
    _icon = new dialog_parts::TipIcon(path, st.iconSize, body);
    row->addSpacing(st.iconLeft);
    row->addWidget(_icon, 0, Qt::AlignTop);
  }

  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(0);
  row->addLayout(texts, 1);

  // The primary text level: 16 px in the palette's primary text colour.
  const ThemedColor primary = ThemedColor::named(theme::ColorType::primaryText);
  if (_options.titleChild) {
    _title = _options.titleChild;
  } else if (_options.title) {
    _title = new DialogText(*_options.title, st.title, primary);
  }
  if (_title) {
    auto* holder = new QVBoxLayout;
    holder->setContentsMargins(_options.titlePadding.value_or(st.textPadding).toMargins());
    holder->addWidget(_title);
    texts->addLayout(holder);
  }

  if (_options.contentChild) {
    _content = _options.contentChild;
  } else if (_options.content) {
    theme::TextStyle text = st.content;
    if (_options.contentStyle) text = text.merge(*_options.contentStyle);
    // A colour in the merged style wins over the level's.
    _content = new DialogText(*_options.content, text, text.color ? ThemedColor() : primary);
  }
  if (_content) {
    auto* area = new QWidget(body);
    auto* holder = new QVBoxLayout(area);
    holder->setContentsMargins(_options.contentPadding.value_or(st.textPadding).toMargins());
    holder->setSpacing(0);
    holder->addWidget(_content);
    holder->addStretch(1);
    if (_options.contentMinHeight) area->setMinimumHeight(int(std::ceil(*_options.contentMinHeight)));
    texts->addWidget(area);
  }
  texts->addStretch(1);
}

void QORVDialog::buildActions() {
  const theme::DialogStyle& st = dialogStyle();
  _actionRow = new QWidget(_box);
  auto* row = new QHBoxLayout(_actionRow);
  row->setContentsMargins(0, st.actionTopMargin, st.actionRightMargin, st.actionBottomMargin);
  row->setSpacing(0);
  row->addStretch(1);
  if (_options.showCancel.value_or(true)) {
    _cancel = new QORVDialogAction({.type = QORVDialogActionType::cancel,
                                    .text = l10n::L10n::of(this).accountFind_cancel(),
                                    .onPressed = [this] { closeDialog(); },
                                    .enabled = true,
                                    // Last in the Tab order, whatever the callers' orders.
                                    .order = std::numeric_limits<double>::max(),
                                    .autofocus = false});
    row->addWidget(_cancel);
  }
  for (QWidget* action : _options.actions) {
    if (action) row->addWidget(action);
  }
  // An empty row keeps its height: one button with its focus ring.
  const theme::DialogActionStyle& action = theme::AppTheme::of(this).styles().dialogAction;
  const int ringed = int(action.height) + 2 * action.ringRoom;
  _actionRow->setMinimumHeight(st.actionTopMargin + ringed + st.actionBottomMargin);
}

bool QORVDialog::event(QEvent* event) {
  if (dialog_parts::claimEscape(event)) return true;
  return QWidget::event(event);
}

bool QORVDialog::handleKey(QKeyEvent* event) {
  if (!KeyEventExt::isEsc(*event)) return false;
  // Escape never reaches the window behind a dialog; it closes it when closable.
  if (_options.showClose) closeDialog();
  return true;
}

void QORVDialog::closeDialog() {
  if (_closing) return;
  const auto onClose = _options.onClose;
  if (DialogContext::of(this).pop()) _closing = true;
  if (onClose) onClose();
}

int QORVDialog::naturalBoxHeight(int boxWidth) const {
  return dialogStyle().headerHeight + dialogStyle().dividerHeight + dialog_parts::heightAt(_bodyWidget, boxWidth) +
         _actionRow->sizeHint().height();
}

QSize QORVDialog::availableSize() const {
  if (QWidget* p = parentWidget()) return p->size();
  return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QORVDialog::Geometry QORVDialog::geometryFor(QSize available) const {
  const theme::DialogStyle& st = dialogStyle();
  const int boxWidth = std::min(int(std::ceil(_options.width)), available.width());
  const int bottomMargin = std::max(0, int(std::lround(_options.bottomMargin)));
  const int maxBox =
      std::max(0, std::min(available.height() - st.screenMargin, available.height() - bottomMargin));
  const int boxHeight = std::min(naturalBoxHeight(boxWidth), maxBox);
  // The shadow's room shrinks before the box does.
  const int top = std::clamp((available.height() - bottomMargin - boxHeight) / 2, 0, st.shadowTop);
  const int side = std::clamp((available.width() - boxWidth) / 2, 0, st.shadowSide);
  Geometry g;
  g.widget = QSize(boxWidth + 2 * side, boxHeight + 2 * top + bottomMargin);
  g.box = QRect(side, top, boxWidth, boxHeight);
  return g;
}

QSize QORVDialog::sizeHint() const { return geometryFor(availableSize()).widget; }

QSize QORVDialog::minimumSizeHint() const { return sizeHint(); }

void QORVDialog::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Geometry g = geometryFor(availableSize());
  // Laid out for what it was given when that is not what it asked for.
  if (g.widget != size()) g = geometryFor(size());
  _boxRect = g.box;
  _scope->setGeometry(_boxRect);
}

void QORVDialog::paintEvent(QPaintEvent*) {
  if (_boxRect.isEmpty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const theme::DialogStyle& st = dialogStyle();
  painting::paintBoxShadow(p, QRectF(_boxRect), st.radius, st.shadow);
}

}  // namespace qorvi::ui
