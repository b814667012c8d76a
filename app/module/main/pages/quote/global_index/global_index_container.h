// The quote centre's global index tab: makes the tab's model once, reports
// the BMP use of Hong Kong, Shanghai and the US when it is made, and shows
// the page inside the refresh group "quote/index". A refresh of that group
// refreshes the three panels' groups together and, when all are done,
// reports the three BMP uses again.
#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

namespace qorvi::ui {
class RefreshContainer;
}

namespace qorvi::module::main {

class GlobalIndexPage;
class GlobalIndexViewModel;

class GlobalIndexContainer final : public QWidget {
  Q_OBJECT

public:
  explicit GlobalIndexContainer(QWidget* parent = nullptr);
  ~GlobalIndexContainer() override;

  [[nodiscard]] GlobalIndexViewModel& model() const { return *_model; }
  [[nodiscard]] GlobalIndexPage* page() const;
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }

  // The tab's refresh: the three panel groups, then the BMP uses.
  static QCoro::Task<void> refreshAll();
  // Hong Kong, Shanghai, US, one after the other.
  static QCoro::Task<void> reportBMP();

private:
  GlobalIndexViewModel* _model = nullptr;
  ui::RefreshContainer* _refresh = nullptr;
};

}  // namespace qorvi::module::main
