// The settings window's hot-key page: the category segment, a bordered box
// with the "Function" / "Key-Value" header over one list of rows per
// category (moved only by the segment), then the description link and the
// "Default Value" button. The view model is made when the page is mounted
// (loading every binding) and disposed when it goes.
#pragma once

#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_keys_setting_vm.h"

#include <QList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QStackedWidget;

namespace qorvi::module::finance {
class CustomSegment;
}

namespace qorvi::ui {
class QORVButton;
}

namespace qorvi::module::main {

class HotKeyRecordItem;

class HotKeysContent final : public QWidget {
  Q_OBJECT

public:
  using Factory = std::function<std::unique_ptr<HotKeysSettingVM>()>;

  // With the page's factory unless another is given (tests).
  explicit HotKeysContent(QWidget* parent = nullptr, Factory factory = {});

  [[nodiscard]] HotKeysSettingVM* viewModel() const;
};

// The page built over its view model.
class HotKeysPage final : public QWidget {
  Q_OBJECT

public:
  HotKeysPage(HotKeysSettingVM& viewModel, QWidget* parent = nullptr);

  [[nodiscard]] int currentTab() const;
  void selectTab(int index);
  [[nodiscard]] finance::CustomSegment* segment() const { return _segment; }
  [[nodiscard]] HotKeyRecordItem* row(core::HotKeyType type) const;
  // The rows of tab `index`, in order.
  [[nodiscard]] QList<HotKeyRecordItem*> rows(int index) const;
  [[nodiscard]] QWidget* descriptionLink() const { return _link; }
  [[nodiscard]] ui::QORVButton* resetAllButton() const { return _resetAll; }

private:
  void retranslate();

  HotKeysSettingVM& _vm;
  finance::CustomSegment* _segment = nullptr;
  QStackedWidget* _tabs = nullptr;
  // Each tab's rows, in order (the tab itself may be wrapped by the window's scroll behaviour).
  std::array<QList<HotKeyRecordItem*>, 3> _rows;
  QWidget* _link = nullptr;
  ui::QORVButton* _resetAll = nullptr;
};

}  // namespace qorvi::module::main
