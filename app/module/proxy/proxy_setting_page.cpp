#include "app/module/proxy/proxy_setting_page.h"

#include "app/core/window/window_manager.h"
#include "app/module/proxy/proxy_open_radio_group.h"
#include "app/module/proxy/proxy_setting_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/checker.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/common/themed_color.h"
#include "app/widgets/menu/checkable_menu_item_widget.h"
#include "app/widgets/mouse/mouse_tap_cursor_container.h"
#include "app/widgets/overlay/popover_overlay.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qorvi::proxy {

namespace {

// The sizes the page is drawn to.
constexpr int kLabelWidth = 72;
constexpr int kRowHeight = 32;
constexpr int kMenuRowHeight = 32;
constexpr QSize kButtonSize{80, 32};
constexpr int kRowGap = 12;
constexpr int kPagePadding = 24;

bool accepted(char32_t c) {
  const auto in = [c](char32_t from, char32_t to) { return c >= from && c <= to; };
  const bool allowed = in(0x20, 0x7E) || in(0x80, 0x9F) || in(0xA0, 0xBE) || in(0x2000, 0x201F) ||
                       in(0x2E80, 0xA4CF) || in(0xF900, 0xFAFF) || in(0xFE30, 0xFE4F) || in(0xFF00, 0xFFEF) ||
                       c == U'\r' || c == U'\n';
  return allowed && !in(0x4E00, 0x9FA5);
}

QFont textFont(const QWidget* widget, int pixelSize = 14) {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = pixelSize}).font(widget->font());
}

QLabel* rowLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFixedSize(kLabelWidth, kRowHeight);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setFont(textFont(parent));
  return label;
}

// Shows the password or hides it: an eye, struck through while hidden.
class EyeToggle final : public QWidget {
public:
  EyeToggle(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
    setFixedSize(24, 24);
    setCursor(Qt::PointingHandCursor);
    theme::AppTheme::repaintOnChange(this);
  }
  void setShown(bool shown) {
    if (shown == _shown) return;
    _shown = shown;
    update();
  }
  [[nodiscard]] bool shown() const { return _shown; }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isEnabled() && _onTap) {
      _onTap();
    }
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor ink = theme::AppTheme::of(this).color().tertiaryText;
    if (!isEnabled()) ink.setAlphaF(0.4);
    p.setPen(QPen(ink, 1.4));
    const QRectF box = QRectF(rect()).adjusted(4, 7, -4, -7);
    QPainterPath eye;
    eye.moveTo(box.left(), box.center().y());
    eye.quadTo(box.center().x(), box.top() - box.height() * 0.6, box.right(), box.center().y());
    eye.quadTo(box.center().x(), box.bottom() + box.height() * 0.6, box.left(), box.center().y());
    p.drawPath(eye);
    p.drawEllipse(box.center(), 2.5, 2.5);
    if (!_shown) p.drawLine(QPointF(box.left() + 1, box.bottom() + 3), QPointF(box.right() - 1, box.top() - 3));
  }

private:
  std::function<void()> _onTap;
  bool _shown = false;
};

}  // namespace

QString ProxySettingPage::filterInput(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const char32_t c : text.toUcs4()) {
    if (accepted(c)) out.append(QString::fromUcs4(&c, 1));
  }
  return out;
}

QString ProxySettingPage::formatPort(const QString& oldText, const QString& newText) {
  const QString filtered = filterInput(newText);
  for (const QChar c : filtered) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return oldText;
  }
  return filtered;
}

ProxySettingPage::ProxySettingPage(ProxySettingViewModel& viewModel, QMargins margin, QWidget* parent)
    : QWidget(parent), _vm(viewModel) {
  const l10n::L10n texts = l10n::L10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(QMargins(kPagePadding, kPagePadding, kPagePadding, kPagePadding) + margin);
  column->setSpacing(kRowGap);

  // Use-proxy row; the group is made anew whenever on changes.
  auto* useRow = new QHBoxLayout;
  useRow->addWidget(rowLabel(texts.proxy_setting_use_proxy(), this));
  _radioSlot = new QWidget(this);
  auto* slotLayout = new QHBoxLayout(_radioSlot);
  slotLayout->setContentsMargins(0, 0, 0, 0);
  useRow->addWidget(_radioSlot, 1);
  column->addLayout(useRow);
  buildRadio();

  // Type row and its menu.
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(rowLabel(texts.proxy_setting_type(), this));
  _typeBox = new QWidget;
  _typeBox->setObjectName(QStringLiteral("proxy_type"));
  _typeBox->setFixedHeight(kRowHeight);
  auto* boxLayout = new QHBoxLayout(_typeBox);
  boxLayout->setContentsMargins(8, 0, 8, 0);
  _typeLabel = new QLabel(_typeBox);
  _typeLabel->setFont(textFont(this));
  boxLayout->addWidget(_typeLabel);
  overlay::OverlayPopoverOptions menuOptions;
  menuOptions.targetMargin = QMarginsF(0, 0, 0, 2);
  _typeTrigger = new overlay::OverlayPopover(
      _typeBox, [this](QWidget* host, const overlay::CloseCallback& close) { return buildTypeMenu(host, close); },
      menuOptions, this);
  typeRow->addWidget(_typeTrigger, 1);
  column->addLayout(typeRow);

  // The four inputs.
  const std::array<QString, kProxyInputCount> labels{texts.proxy_setting_server_address(), texts.proxy_setting_port(),
                                                      texts.proxy_setting_username(), texts.proxy_setting_password()};
  const auto& controllers = _vm.inputControllers();
  for (int i = 0; i < kProxyInputCount; ++i) {
    const auto type = static_cast<ProxyInputType>(i);
    ui::GeneralTextFormField::Options options;
    if (type == ProxyInputType::username || type == ProxyInputType::password) {
      options.hint = texts.proxy_setting_hint_optional();
    }
    options.text = controllers[i]->text();
    options.obscure = type == ProxyInputType::password;
    if (type == ProxyInputType::port) {
      options.inputFormatters = {&ProxySettingPage::formatPort};
    } else {
      options.inputFormatters = {[](const QString&, const QString& next) { return filterInput(next); }};
    }
    options.onChanged = [this, type](const QString& text) {
      ProxySettingStore& s = _vm.store();
      switch (type) {
        case ProxyInputType::address: s.address = text; break;
        case ProxyInputType::port: s.port = text; break;
        case ProxyInputType::username: s.username = text; break;
        case ProxyInputType::password: s.password = text; break;
      }
      _vm.inputControllers()[int(type)]->setText(text);
    };
    if (type == ProxyInputType::password) {
      auto* eye = new EyeToggle([this] {
        if (_vm.store().on.value()) _vm.store().passwordShown = !_vm.store().passwordShown.value();
      }, this);
      _eye = eye;
      options.trailing = eye;
    }
    auto* field = new ui::GeneralTextFormField(std::move(options), this);
    field->setObjectName(QStringLiteral("proxy_input_%1").arg(i));
    field->lineEdit()->setStyleSheet(QStringLiteral("lineedit-password-character: 8226;"));
    _inputs[i] = field;
    connect(controllers[i], &ProxyInputController::textChanged, field, [field](const QString& text) {
      if (field->text() != text) field->setText(text);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(rowLabel(labels[i], this));
    row->addWidget(field, 1);
    column->addLayout(row);
  }

  // Test row, right-aligned.
  auto* testRow = new QHBoxLayout;
  testRow->addStretch(1);
  _testStatus = new QLabel(this);
  _testStatus->setFont(textFont(this, 12));
  testRow->addWidget(_testStatus);
  _test = new ui::QORVButton({.text = texts.proxy_test(),
                              .textColor = ui::ThemedColor::member(&theme::CustomColor::secondary),
                              .fontSize = 12,
                              .fontWeight = 400,
                              .width = 60,
                              .height = 24,
                              .onTap =
                                  [this] {
                                    if (!_vm.store().on.value()) return;
                                    async::spawn([vm = QPointer<ProxySettingViewModel>(&_vm),
                                                  context = QPointer<QWidget>(this)]() -> QCoro::Task<void> {
                                      if (!vm) co_return;
                                      QCoro::Task<bool> tested = vm->testSettingsConnectable(context.data());
                                      co_await std::move(tested);
                                    });
                                  }},
                             this);
  _test->setObjectName(QStringLiteral("proxy_test"));
  testRow->addWidget(_test);
  column->addLayout(testRow);
  column->addStretch(1);

  // Auto-connect on the left, cancel and confirm on the right.
  auto* bottom = new QHBoxLayout;
  _autoConnect = new ui::Checker(false, [this](bool) { tapAutoConnect(); }, 16, this);
  _autoConnect->setObjectName(QStringLiteral("proxy_auto_connect"));
  bottom->addWidget(_autoConnect);
  _autoConnectLabel = new QLabel(texts.proxy_setting_auto_connect_next_time(), this);
  _autoConnectLabel->setFont(textFont(this, 12));
  bottom->addWidget(_autoConnectLabel);
  bottom->addStretch(1);
  _cancel = new ui::QORVButton({.text = texts.proxy_setting_cancel(),
                                .textColor = ui::ThemedColor::member(&theme::CustomColor::primaryText),
                                .border = ui::QORVButton::Border{ui::ThemedColor::member(&theme::CustomColor::primaryDivider)},
                                .width = qreal(kButtonSize.width()),
                                .height = qreal(kButtonSize.height()),
                                .onTap = [] { async::spawn(window::WindowManager::closeCurrentWindow()); }},
                               this);
  _cancel->setObjectName(QStringLiteral("proxy_cancel"));
  bottom->addWidget(_cancel);
  _ok = new ui::QORVButton({.text = texts.proxy_setting_ok(),
                            .textColor = ui::ThemedColor::member(&theme::CustomColor::buttonText),
                            .backgroundColor = ui::ThemedColor::member(&theme::CustomColor::secondary),
                            .width = qreal(kButtonSize.width()),
                            .height = qreal(kButtonSize.height()),
                            .onTap = [this] { _vm.updateConfigAndConnect(this); }},
                           this);
  _ok->setObjectName(QStringLiteral("proxy_ok"));
  bottom->addWidget(_ok);
  column->addLayout(bottom);

  connect(&_vm, &state::ChangeNotifier::changed, this, [this] { refresh(); });
  theme::AppTheme::repaintOnChange(this);
  refresh();
}

void ProxySettingPage::buildRadio() {
  _radioOn = _vm.store().on.value();
  if (_radio) _radio->deleteLater();
  _radio = new ProxyOpenRadioGroup(_radioOn ? 0 : 1, ProxySettingViewModel::radioItems(this),
                                   [this](int index, const QString&) {
                                     if (index == 0) {
                                       _vm.store().on = true;
                                     } else {
                                       _vm.clearProxySetting();
                                     }
                                   },
                                   _radioSlot);
  _radio->setObjectName(QStringLiteral("proxy_radio"));
  _radioSlot->layout()->addWidget(_radio);
}

QString ProxySettingPage::typeText() const { return _typeLabel->text(); }

void ProxySettingPage::chooseType(int typeIndex) {
  if (typeIndex <= 0 || typeIndex >= kProxyTypeCount) return;
  _vm.store().type = static_cast<ProxyType>(typeIndex);
}

void ProxySettingPage::tapAutoConnect() {
  if (!_vm.store().on.value()) return;
  _vm.store().autoConnect = !_vm.store().autoConnect.value();
}

QWidget* ProxySettingPage::buildTypeMenu(QWidget* parent, const std::function<void()>& close) {
  const qreal width = _typeBox->width();
  auto* panel = new QWidget(parent);
  auto* rows = new QVBoxLayout(panel);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  int count = 0;
  for (int i = 1; i < kProxyTypeCount; ++i) {
    menu::CheckableMenuItem item;
    item.title = proxyTypeDisplayName(static_cast<ProxyType>(i));
    item.selected = _vm.store().type.value() == static_cast<ProxyType>(i);
    auto* row = new menu::CheckableMenuItemWidget(item, width, panel);
    row->setFixedHeight(kMenuRowHeight);
    auto* tap = new ui::MouseTapCursorContainer(row,
                                                {.onTap =
                                                     [this, close, i] {
                                                       close();
                                                       chooseType(i);
                                                     }},
                                                panel);
    rows->addWidget(tap);
    ++count;
  }
  panel->setFixedSize(int(width), kMenuRowHeight * count);
  return panel;
}

void ProxySettingPage::refresh() {
  const ProxySettingStore& s = _vm.store();
  const bool on = s.on.value();
  if (on != _radioOn) buildRadio();
  const l10n::L10n texts = l10n::L10n::of(this);
  _typeLabel->setText(s.type.value() == ProxyType::none ? texts.proxy_select_type()
                                                         : proxyTypeDisplayName(s.type.value()));
  _typeTrigger->setEnabled(on);
  for (ui::GeneralTextFormField* field : _inputs) field->setEnabled(on);
  auto* eye = static_cast<EyeToggle*>(_eye);
  eye->setEnabled(on);
  eye->setShown(s.passwordShown.value());
  _inputs[int(ProxyInputType::password)]->lineEdit()->setEchoMode(s.passwordShown.value() ? QLineEdit::Normal
                                                                                           : QLineEdit::Password);
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const ProxyTestStatus status = s.testStatus.value();
  _testStatus->setText(ProxyTestStatusExtension::stringValue(status, texts));
  QPalette palette = _testStatus->palette();
  palette.setColor(QPalette::WindowText, ProxyTestStatusExtension::colorValue(status, theme.color()));
  _testStatus->setPalette(palette);
  _test->setButtonEnabled(on);
  _autoConnect->setValue(on && s.autoConnect.value());
  _autoConnect->setEnabled(on);
}

}  // namespace qorvi::proxy
