// The proxy page: the on/off choice, the type menu, the four inputs, the
// connection test and the confirm row. It shows its view model's store and
// writes every edit there; nothing reaches ProxyTool before confirm.
#pragma once

#include "app/module/proxy/proxy_setting_types.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <array>

class QLabel;

namespace qorvi::ui {
class Checker;
class GeneralTextFormField;
class QORVButton;
}  // namespace qorvi::ui

namespace qorvi::overlay {
class OverlayPopover;
}

namespace qorvi::proxy {

class ProxyOpenRadioGroup;
class ProxySettingViewModel;

class ProxySettingPage final : public QWidget {
  Q_OBJECT

public:
  // `margin`: none in the proxy window, 40 on the right in the settings window.
  ProxySettingPage(ProxySettingViewModel& viewModel, QMargins margin, QWidget* parent = nullptr);

  // Every character outside the accepted ranges, then every CJK ideograph
  // (U+4E00-U+9FA5), removed.
  [[nodiscard]] static QString filterInput(const QString& text);
  // The port input: the filtered edit when it is all decimal digits, else the text before it.
  [[nodiscard]] static QString formatPort(const QString& oldText, const QString& newText);

  [[nodiscard]] ProxyOpenRadioGroup* radioGroup() const { return _radio; }
  [[nodiscard]] QWidget* typeBox() const { return _typeBox; }
  [[nodiscard]] QString typeText() const;
  [[nodiscard]] ui::GeneralTextFormField* input(ProxyInputType type) const { return _inputs[int(type)]; }
  [[nodiscard]] QWidget* eyeButton() const { return _eye; }
  [[nodiscard]] ui::QORVButton* testButton() const { return _test; }
  [[nodiscard]] QLabel* testStatusLabel() const { return _testStatus; }
  [[nodiscard]] ui::Checker* autoConnectBox() const { return _autoConnect; }
  [[nodiscard]] ui::QORVButton* cancelButton() const { return _cancel; }
  [[nodiscard]] ui::QORVButton* okButton() const { return _ok; }
  // The type menu's one choice, as a tap on its row does.
  void chooseType(int typeIndex);
  // The auto-connect box, as a tap does.
  void tapAutoConnect();

private:
  void buildRadio();
  void refresh();
  [[nodiscard]] QWidget* buildTypeMenu(QWidget* parent, const std::function<void()>& close);

  ProxySettingViewModel& _vm;
  QPointer<QWidget> _radioSlot;
  ProxyOpenRadioGroup* _radio = nullptr;
  bool _radioOn = false;
  QWidget* _typeBox = nullptr;
  QLabel* _typeLabel = nullptr;
  overlay::OverlayPopover* _typeTrigger = nullptr;
  std::array<ui::GeneralTextFormField*, kProxyInputCount> _inputs{};
  QWidget* _eye = nullptr;
  QLabel* _testStatus = nullptr;
  ui::QORVButton* _test = nullptr;
  ui::Checker* _autoConnect = nullptr;
  QLabel* _autoConnectLabel = nullptr;
  ui::QORVButton* _cancel = nullptr;
  ui::QORVButton* _ok = nullptr;
};

}  // namespace qorvi::proxy
