// The warrant search result ("/warrants-search-result"): the warrants, CBBCs
// and inline warrants of one underlying, framed by the underlying's name and
// live quote. Its own view model loads once after the first frame (with the
// route's types when it gives some), then on each sort, pull and page; it
// does not reload on the return to the foreground or from a page above.
#pragma once

#include "app/module/quotes/pages/warrants/warrants_model.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace qorvi::big_table {
class BigTable2;
}

namespace qorvi::module::quotes {
class ProfileScaffold;
}

namespace qorvi::module::quotes::warrants {

class WarrantSearchEntry;

class SearchResult final : public QWidget {
  Q_OBJECT

public:
  struct Arguments {
    QString symbol;
    QString title;
    // Warrant type codes ("BU", "BE", …); empty: every type.
    QStringList types;
  };

  explicit SearchResult(Arguments arguments, QWidget* parent = nullptr);
  ~SearchResult() override;

  [[nodiscard]] const Arguments& arguments() const { return _arguments; }
  [[nodiscard]] WarrantsViewModel& viewModel() const { return *_viewModel; }
  [[nodiscard]] big_table::BigTable2* table() const;
  [[nodiscard]] ProfileScaffold* scaffold() const { return _scaffold; }
  [[nodiscard]] WarrantSearchEntry* searchEntry() const { return _entry; }

  // The first list request.
  QCoro::Task<ListResult> load();
  // What a header tap asks for (the big table's column and order).
  void onSort(int column, core::Order order);
  // The action's press.
  static void search();

private:
  class Body;

  Arguments _arguments;
  std::shared_ptr<WarrantsViewModel> _viewModel;
  ProfileScaffold* _scaffold = nullptr;
  WarrantSearchEntry* _entry = nullptr;
  Body* _body = nullptr;
};

}  // namespace qorvi::module::quotes::warrants
