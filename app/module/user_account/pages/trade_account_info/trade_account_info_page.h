// The client-data page ("/personal_profile"): the container makes the view
// model and fetches once; the page paints the three sections (essential,
// account and contact information) and follows the view model.
#pragma once

#include <QWidget>
#include <memory>

namespace qorvi::module::user_account {

class TradeAccountInfoViewModel;

class TradeAccountInfoPage final : public QWidget {
  Q_OBJECT

public:
  explicit TradeAccountInfoPage(TradeAccountInfoViewModel& viewModel, QWidget* parent = nullptr);

  // (label, value) of every cell, in reading order; section titles as (title, "").
  [[nodiscard]] QList<std::pair<QString, QString>> cells() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  TradeAccountInfoViewModel& _viewModel;
};

class TradeAccountInfoContainer final : public QWidget {
  Q_OBJECT

public:
  explicit TradeAccountInfoContainer(QWidget* parent = nullptr);
  ~TradeAccountInfoContainer() override;

  [[nodiscard]] TradeAccountInfoViewModel& viewModel() const { return *_viewModel; }
  [[nodiscard]] TradeAccountInfoPage* page() const { return _page; }

private:
  std::unique_ptr<TradeAccountInfoViewModel> _viewModel;
  TradeAccountInfoPage* _page = nullptr;
};

}  // namespace qorvi::module::user_account
