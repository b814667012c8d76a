// The filter pattern of the record pages: a 40-high strip of equal items
// (title, arrow, highlighted while open or filtering) with lines along its
// edges, and the drop-down under it: a panel on the surface colour over a
// black veil that closes it when tapped. Items are painted; the strip owns
// the pointer.
#pragma once

#include "app_core/view_model/view_model_builder.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QVector>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::ui {
class GroupListController;
class GroupTableView;
}  // namespace qorvi::ui

namespace qorvi::module::function {

struct RecordFilterItem {
  QString title;
  bool highlighted = false;
  bool open = false;
};

class RecordFilterStrip final : public QWidget {
  Q_OBJECT

public:
  explicit RecordFilterStrip(std::function<void(int index)> onTap, QWidget* parent = nullptr);

  void setItems(QVector<RecordFilterItem> items);
  // Room at the right end kept free of items (for a button placed there).
  void setTrailingWidth(int width);
  // Titles that are neither open nor filtering in the secondary text colour
  // (the primary text colour otherwise).
  void setIdleSecondary(bool secondary);
  [[nodiscard]] const QVector<RecordFilterItem>& items() const { return _items; }
  [[nodiscard]] QRect itemRect(int index) const;
  [[nodiscard]] std::optional<int> itemAt(QPoint point) const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  std::function<void(int)> _onTap;
  QVector<RecordFilterItem> _items;
  int _trailing = 0;
  bool _idleSecondary = false;
};

// The drop-down: the panel at the top, the veil below it, over the rest of
// its parent under `anchor` (the strip).
class RecordFilterDropDown final : public QWidget {
  Q_OBJECT

public:
  RecordFilterDropDown(QWidget* anchor, std::function<void()> onVeilTap, QWidget* parent);

  // Takes `panel` (the one before goes); null: nothing shown.
  void setPanel(QWidget* panel);
  [[nodiscard]] QWidget* panel() const { return _panel; }
  // Shown over everything under the anchor, or hidden.
  void setShown(bool shown);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void place();
  void cover();
  QWidget* _anchor;
  std::function<void()> _onVeilTap;
  QWidget* _panel = nullptr;
};

// What a record page is made of under its title bar.
struct RecordPageParts {
  RecordFilterStrip* strip = nullptr;
  ui::GroupTableView* list = nullptr;
  RecordFilterDropDown* dropDown = nullptr;
};

// Fills `page` with the title bar (back and `title`; none when `title` is
// empty, as in a window of its own) over the strip and the list, the
// drop-down hidden over the list. The list takes `scroll` over (a new one
// when null).
[[nodiscard]] RecordPageParts buildRecordPage(QWidget* page, const QString& title, std::function<void(int index)> onTap,
                                              std::function<void()> onVeilTap,
                                              ui::GroupListController* scroll = nullptr);

// The screen of a record route: one view model of type `Model` for the
// screen's lifetime, the page made once by `make` and rebuilt in place each
// time the view model notifies. Fills `screen` and gives the builder.
// `onReady` runs once, when the view model is made.
template <class Model, class Page, class Make>
view_model::ViewModelBuilder<Model>* buildRecordScreen(QWidget* screen, QPointer<Page>& page, Make make,
                                                       std::function<void(Model&)> onReady = {}) {
  auto* builder = new view_model::ViewModelBuilder<Model>(
      {.create = [] { return std::make_shared<Model>(); },
       .builder = [&page, make = std::move(make)](QWidget&, Model& model) mutable -> QWidget* {
         if (!page) {
           page = make(model);
         } else {
           page->rebuild();
         }
         return page.data();
       },
       .onModelReady = [onReady = std::move(onReady)](QWidget&, Model& model) {
         if (onReady) onReady(model);
       }},
      screen);
  auto* layout = new QVBoxLayout(screen);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(builder);
  return builder;
}

}  // namespace qorvi::module::function
