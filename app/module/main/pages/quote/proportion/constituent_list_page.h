// The right half's body: a header line with the plate's name and its rising,
// unchanged and falling constituents ("--" while unknown, and always for a
// user who may not see the list), over the constituent table.
#pragma once

#include "app/module/utils/tables/table/rank_list.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::module::tables {
class RankList;
}

namespace qorvi::module::main {

class ConstituentListViewModel;

struct ConstituentListPageStyle {
  static constexpr int kHeaderHeight = 32;
  static constexpr int kLeading = 12;
  static constexpr int kNamePx = 14;
  static constexpr int kCountPx = 12;
  static constexpr int kGroupGap = 20;
  static constexpr int kLabelGap = 5;
};

// The header line, painted.
class ConstituentListHeader final : public QWidget {
  Q_OBJECT

public:
  explicit ConstituentListHeader(ConstituentListViewModel& model, QWidget* parent = nullptr);

  // What the line shows: the name, then the three counts.
  [[nodiscard]] QString plateName() const;
  [[nodiscard]] QString riseText() const;
  [[nodiscard]] QString flatText() const;
  [[nodiscard]] QString fallText() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QString countText(std::optional<qint64> count) const;

  ConstituentListViewModel& _model;
};

class ConstituentListPage final : public QWidget {
  Q_OBJECT

public:
  explicit ConstituentListPage(ConstituentListViewModel& model, QWidget* parent = nullptr);

  // After the view model notified: the header and the table again.
  void rebuild();

  [[nodiscard]] ConstituentListHeader* header() const { return _header; }
  [[nodiscard]] tables::RankList* table() const { return _table; }

private:
  ConstituentListHeader* _header = nullptr;
  QPointer<tables::RankList> _table;
};

}  // namespace qorvi::module::main
