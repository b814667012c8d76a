// The holders tab: "持股明细" / "持股变动" above a 680 px table of the holders.
#pragma once

#include "app/quote/models/quote_model.h"

#include <QWidget>

namespace qorvi::module::finance {
class CustomSegment;
}
namespace qorvi::module::profiles {
class ProfilesPageModel;
}
namespace qorvi::table {
class QorvTable;
struct QorvTableConfig;
}  // namespace qorvi::table
namespace qorvi::ui {
class StatusContainer;
}

namespace qorvi::module::quotes {

class MainHoldersViewModel;

class MainHoldersPage final : public QWidget {
  Q_OBJECT

public:
  static constexpr qreal kAreaWidth = 680;
  static constexpr qreal kRowHeight = 38;
  static constexpr QSize kSegmentSize{174, 22};

  explicit MainHoldersPage(MainHoldersViewModel* model, QWidget* parent = nullptr);

  [[nodiscard]] ui::StatusContainer* status() const { return _status; }
  // The table shown; null outside the content or with no holders.
  [[nodiscard]] table::QorvTable* table() const;
  [[nodiscard]] finance::CustomSegment* segment() const;
  // The table of the selected view.
  [[nodiscard]] static table::QorvTableConfig tableConfig(const MainHoldersViewModel& model, const QWidget* context);
  // A cell's text as the selected view shows it.
  [[nodiscard]] static QString cellText(const MainHoldersViewModel& model, int row, int column);

private:
  MainHoldersViewModel* _model;
  ui::StatusContainer* _status;
};

class MainHoldersContainer final : public QWidget {
  Q_OBJECT

public:
  MainHoldersContainer(profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote, QWidget* parent = nullptr);

  [[nodiscard]] MainHoldersViewModel* model() const { return _model; }
  [[nodiscard]] MainHoldersPage* page() const { return _page; }

private:
  MainHoldersViewModel* _model;
  MainHoldersPage* _page;
};

}  // namespace qorvi::module::quotes
