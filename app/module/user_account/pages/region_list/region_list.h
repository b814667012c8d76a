// The region page of the user-account routes ("/region_list", "选择区号"):
// the broker's regions (common ones, then every group in the server's
// order, unsorted, so a common region shows twice), one painted row each,
// "中国香港 +852", the row of the given region in the primary colour with a
// check mark. A tap closes the page with that region (a QVariant holding a
// NationCodeListElement); back closes it with nothing. The list ends with
// "我是有底线的". A failed request leaves the page empty.
#pragma once

#include "app/providers/models/nation_code.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::navigator {
class RouteArguments;
}
namespace qorvi::ui {
class NomoreTips;
}

namespace qorvi::module::user_account {

class RegionListRows;

class RegionList final : public QWidget {
  Q_OBJECT

public:
  explicit RegionList(std::optional<providers::NationCodeListElement> region = std::nullopt,
                      QWidget* parent = nullptr);
  ~RegionList() override;

  // The page of the route "/region_list" from its map arguments: "region",
  // optional, a NationCodeListElement. Another kind throws
  // navigator::RouteArgumentError (the route shows its error page).
  [[nodiscard]] static RegionList* fromArguments(const navigator::RouteArguments& arguments, QWidget* parent);

  // Requests the list once; the page rebuilds when it arrives. Started by
  // the constructor; completes when the answer was applied (or dropped).
  QCoro::Task<void> loadNationCode();

  [[nodiscard]] const std::optional<providers::NationCodeListElement>& region() const { return _region; }
  [[nodiscard]] const QList<providers::NationCodeListElement>& regions() const { return _regions; }
  [[nodiscard]] RegionListRows* rows() const { return _rows; }
  [[nodiscard]] ui::NomoreTips* closingLine() const { return _closing; }

  // Closes the page with `region` (what a tap on its row does). Without a
  // navigator around the page, `onPicked` gets it instead.
  void pick(const providers::NationCodeListElement& region);
  std::function<void(const providers::NationCodeListElement&)> onPicked;

private:
  std::optional<providers::NationCodeListElement> _region;
  QList<providers::NationCodeListElement> _regions;
  RegionListRows* _rows;
  ui::NomoreTips* _closing;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The painted rows of the region page.
class RegionListRows final : public QWidget {
  Q_OBJECT

public:
  RegionListRows(RegionList& page, QWidget* parent = nullptr);

  void setRegions(const QList<providers::NationCodeListElement>* regions, QString selectedCode);
  [[nodiscard]] int rowAt(int y) const;
  [[nodiscard]] bool isMarked(int row) const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  RegionList& _page;
  const QList<providers::NationCodeListElement>* _regions = nullptr;
  QString _selectedCode;
  int _hover = -1;
};

}  // namespace qorvi::module::user_account
