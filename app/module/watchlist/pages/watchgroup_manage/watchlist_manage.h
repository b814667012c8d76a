// The watchlist group management page (route "/watchlist/watchgroup_manage"):
// "我的分组" | "操作" over the reorderable group rows (name and count, edit
// and delete for custom groups, a drag handle for all), and "+ 新建分组".
#pragma once

#include "app/module/watchlist/pages/group_manager/group_name_input_slot.h"
#include "app/module/watchlist/pages/widgets/list_row_pointer.h"
#include "app/widgets/reorderable_list/qorv_sliver_reorderable_list.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace qorvi::module::watchlist {

class WatchlistGroupManagerViewModel;
class CreateGroupInputWidget;

// One row, painted (36 high): the name half and the operation half.
class WatchlistManageTile final {
public:
  WatchlistManageTile() = delete;

  static constexpr int kHeight = 36;
  static constexpr int kNameLeft = 56;
  static constexpr int kButton = 30;
  static constexpr char32_t kEditGlyph = 0xE6E0;
  static constexpr char32_t kDragGlyph = 0xE6DE;
  static constexpr char32_t kDeleteGlyph = 0xE6E5;

  enum class Part { row, edit, drag, remove };

  struct Data {
    QString name;
    int count = 0;
    bool isCustom = false;
    int index = 0;
    bool isPlaceholder = false;
    bool isEditing = false;
  };

  static void paint(QPainter& painter, const QRectF& rect, const Data& data, const QWidget* context);
  [[nodiscard]] static Part partAt(QPointF local, qreal width, const Data& data, const QFontMetricsF& metrics);
  [[nodiscard]] static QRectF inputBox(qreal width);
  [[nodiscard]] static QRectF dragBox(qreal width);
  [[nodiscard]] static QRectF deleteBox(qreal width);
  [[nodiscard]] static QRectF editBox(const Data& data, const QFontMetricsF& metrics);
};

class WatchlistManage final : public QWidget {
  Q_OBJECT

public:
  explicit WatchlistManage(WatchlistGroupManagerViewModel* model, QWidget* parent = nullptr);

  [[nodiscard]] ui::QorvSliverReorderableList* list() const { return _list; }
  [[nodiscard]] QWidget* newGroupButton() const { return _newGroup; }
  [[nodiscard]] CreateGroupInputWidget* input() const;
  void tapRow(int row, QPointF local);
  void clickNewGroup();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void sync();
  void placeInput();

  QPointer<WatchlistGroupManagerViewModel> _model;
  ui::QorvSliverReorderableList* _list = nullptr;
  QWidget* _newGroup = nullptr;
  GroupNameInputSlot _inputSlot{&WatchlistManageTile::inputBox};
  ListRowPointer _pointer{nullptr, [this](int row, QPointF at) { tapRow(row, at); }};
};

// The route's page: its own group-manager view model under the page.
class WatchlistManagePage final : public QWidget {
  Q_OBJECT

public:
  explicit WatchlistManagePage(QWidget* parent = nullptr);

  [[nodiscard]] WatchlistGroupManagerViewModel* model() const { return _model; }
  [[nodiscard]] WatchlistManage* page() const { return _page; }

private:
  WatchlistGroupManagerViewModel* _model;
  WatchlistManage* _page;
};

}  // namespace qorvi::module::watchlist
