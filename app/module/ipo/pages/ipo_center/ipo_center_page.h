// The IPO centre ("/ipo/ipo_center", and the IPO window's first page): a
// title bar without title or back control whose link "认购记录" opens the
// application records after a trade login, over the centre's body on
// `tabIndex` (1, the open offers, unless told otherwise).
#pragma once

#include <QWidget>
#include <memory>

namespace qorvi::module::ipo {

class HkStocks;
class IPOCenterViewModel;

class IpoCenterPage final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kDefaultTab = 1;

  explicit IpoCenterPage(int tabIndex = kDefaultTab, QWidget* parent = nullptr);
  IpoCenterPage(int tabIndex, std::unique_ptr<IPOCenterViewModel> model, QWidget* parent);
  ~IpoCenterPage() override;

  [[nodiscard]] HkStocks* body() const { return _body; }
  [[nodiscard]] QWidget* recordsLink() const { return _records; }
  // What a tap on "认购记录" does.
  void openRecords();

private:
  HkStocks* _body;
  QWidget* _records;
};

}  // namespace qorvi::module::ipo
