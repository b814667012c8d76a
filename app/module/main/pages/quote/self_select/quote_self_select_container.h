// The quote centre's first tab: makes the self-select view model once, when
// the tab is first shown, and keeps the page (and every group's table) alive
// while the quote centre lives; the page follows the view model.
#pragma once

#include "app/widgets/stack/keep_alive_container.h"

namespace qorvi::module::main {

class QuoteSelfSelectPage;
class QuoteSelfSelectViewModel;

class QuoteSelfSelectContainer final : public ui::KeepAliveContainer {
  Q_OBJECT

public:
  explicit QuoteSelfSelectContainer(QWidget* parent = nullptr);

  // Null until built.
  [[nodiscard]] QuoteSelfSelectViewModel* model() const;
  [[nodiscard]] QuoteSelfSelectPage* page() const;

protected:
  QWidget* build() override;
};

}  // namespace qorvi::module::main
