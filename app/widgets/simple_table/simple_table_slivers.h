// The simple table as sections of an enclosing sliver host: the header as a
// pinned section of exactly the header height, then the body rows (with the
// top inset, the footer and the bottom space) as one painted section that
// covers only its part in view. The table's padding goes around both. Header
// and rows share one sideways offset, as in the box form. The sections go
// straight into the host (a pinned header sticks only at the host's level).
#pragma once

#include "app/widgets/simple_table/simple_table.h"
#include "app/widgets/sliver/sliver_sections.h"
#include "clock/clock.h"

#include <QPointer>
#include <memory>

namespace qorvi::table {
class GridView;
}

namespace qorvi::simple_table {

namespace detail {
class SimpleTableModel;
}

class SimpleTableSlivers final : public QObject {
  Q_OBJECT

public:
  explicit SimpleTableSlivers(SimpleTable::Options options, QObject* parent = nullptr,
                              clock::Clock& clock = clock::defaultClock());
  ~SimpleTableSlivers() override;

  // Appends the sections to `host`, which then owns them and this object.
  void addTo(ui::SliverScrollView* host);
  // The top padding, the pinned header and the body, in order.
  [[nodiscard]] std::vector<ui::SliverSection*> sections() const;

  void setOptions(SimpleTable::Options options);
  [[nodiscard]] const SimpleTable::Options& options() const { return _o; }

  [[nodiscard]] table::GridView* headerView() const { return _header; }
  [[nodiscard]] table::GridView* bodyView() const { return _body; }
  [[nodiscard]] int horizontalOffset() const;
  void setHorizontalOffset(int offset);
  [[nodiscard]] bool isRightMaskShown() const { return _maskShown; }

Q_SIGNALS:
  void rowTapped(int row, int column);
  // Body rows in view, after the frame in which they changed.
  void visibleRowsChanged(int first, int last);

private:
  class Body;
  void apply();
  void updateMask();

  SimpleTable::Options _o;
  std::unique_ptr<detail::SimpleTableModel> _headerModel;
  std::unique_ptr<detail::SimpleTableModel> _bodyModel;
  QWidget* _top = nullptr;
  ui::SliverBox* _topSection = nullptr;
  ui::SliverSection* _headerSection = nullptr;
  QWidget* _headerBox = nullptr;
  table::GridView* _header = nullptr;
  // Lives in the host's viewport once laid out, which may go first.
  QPointer<table::GridView> _body;
  QPointer<QWidget> _footer;
  Body* _bodySection = nullptr;
  bool _maskShown = true;
};

}  // namespace qorvi::simple_table
