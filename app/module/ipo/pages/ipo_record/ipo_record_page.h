// The IPO application records of the current trade account ("/ipo/ipo_record"):
// the title bar, the account band with its switch, and the records list under
// a load status (spinner, empty view, failure view that retries on a tap). A
// row opens the application's detail; its pill runs the cancellation.
#pragma once

#include "app/module/ipo/view_model/ipo_record_view_model.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace qorvi::module::finance {
class LoadStatusView;
}

namespace qorvi::module::ipo {

class IpoRecordList;

inline constexpr char kIpoRecordDetailPath[] = "/ipo/ipo_record_detail";

class IpoRecordPage final : public QWidget {
  Q_OBJECT

public:
  explicit IpoRecordPage(QWidget* parent = nullptr);
  // With its own view model (tests and benches hand one in over a fake source).
  IpoRecordPage(std::unique_ptr<IpoRecordViewModel> model, QWidget* parent);
  ~IpoRecordPage() override;

  [[nodiscard]] IpoRecordViewModel& viewModel() const { return *_model; }
  [[nodiscard]] IpoRecordList* list() const { return _list; }
  [[nodiscard]] finance::LoadStatusView* statusView() const { return _status; }
  [[nodiscard]] QWidget* accountBand() const { return _band; }

  // The arguments a tap on the row opens the detail with.
  [[nodiscard]] QVariantMap detailArguments(int row) const;
  // Follows the view model's values.
  void refresh();

Q_SIGNALS:
  void detailRequested(const QVariantMap& arguments);

private:
  void openDetail(int row);
  void cancel(int row);

  std::unique_ptr<IpoRecordViewModel> _model;
  QWidget* _band = nullptr;
  finance::LoadStatusView* _status = nullptr;
  QScrollArea* _scroll = nullptr;
  IpoRecordList* _list = nullptr;
};

}  // namespace qorvi::module::ipo
