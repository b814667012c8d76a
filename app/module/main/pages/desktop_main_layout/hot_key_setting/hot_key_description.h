// The hot-key description window's content: the category segment, a tips
// line and a bordered table (name : explanation = 2 : 5) of the catalogue's
// explanation rows, one list per category moved only by the segment. Rows
// are 72 high, striped on odd rows, and show no binding.
#pragma once

#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_catalogue.h"

#include <QWidget>
#include <array>

class QLabel;
class QStackedWidget;

namespace qorvi::module::finance {
class CustomSegment;
}

namespace qorvi::module::main {

class HotKeyDescriptionBox;

// One row as painted.
struct HotKeyDescriptionItem {
  QString name;
  QString detail;
  bool striped = false;
};

// One category's rows, painted; as tall as its rows.
class HotKeyDescriptionList final : public QWidget {
  Q_OBJECT

public:
  explicit HotKeyDescriptionList(HotKeyCategory category, QWidget* parent = nullptr);

  [[nodiscard]] std::vector<HotKeyDescriptionItem> items() const;
  [[nodiscard]] QRect rowRect(int row) const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  HotKeyCategory _category;
};

class HotKeyDescription final : public QWidget {
  Q_OBJECT

public:
  explicit HotKeyDescription(QWidget* parent = nullptr);

  [[nodiscard]] int currentIndex() const;
  void selectTab(int index);
  [[nodiscard]] finance::CustomSegment* segment() const { return _segment; }
  [[nodiscard]] HotKeyDescriptionList* list(HotKeyCategory category) const;

protected:
  void changeEvent(QEvent* event) override;

private:
  void retranslate();

  finance::CustomSegment* _segment = nullptr;
  HotKeyDescriptionBox* _box = nullptr;
  QStackedWidget* _tabs = nullptr;
  QLabel* _tips = nullptr;
  std::array<HotKeyDescriptionList*, 3> _lists{};
};

}  // namespace qorvi::module::main
