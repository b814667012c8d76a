// The warrant tab of the self-select centre: makes the panel's view model for
// the underlying (all types, turnover descending, page 1) and shows its page.
#pragma once

#include <QString>
#include <QWidget>

namespace qorvi::module::quotes {

class WarrantListPage;
class WarrantListViewModel;

class WarrantListContainer final : public QWidget {
  Q_OBJECT

public:
  explicit WarrantListContainer(QString symbol, QWidget* parent = nullptr);
  ~WarrantListContainer() override;

  [[nodiscard]] WarrantListViewModel& model() const { return *_model; }
  [[nodiscard]] WarrantListPage* page() const;

private:
  WarrantListViewModel* _model = nullptr;
};

}  // namespace qorvi::module::quotes
