// The big table with five centred columns and three identical rows.
#pragma once

#include <QWidget>

namespace qorvi::big_table {
class BigTable;
}

namespace qorvi::module::example {

class BigTablePage final : public QWidget {
  Q_OBJECT

public:
  explicit BigTablePage(QWidget* parent = nullptr);

  [[nodiscard]] big_table::BigTable* table() const { return _table; }

private:
  big_table::BigTable* _table;
};

}  // namespace qorvi::module::example
