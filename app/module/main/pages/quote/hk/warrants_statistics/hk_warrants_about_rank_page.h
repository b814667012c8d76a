// Panel D of the warrant statistics page: the underlying's one-line quote
// over the table of its warrants, in the refresh group
// "hk_warrants_rank_about" (the quote and page 1 again).
#pragma once

#include <QWidget>

namespace qorvi::module::tables {
class RankList;
}

namespace qorvi::module::main {

class HKWarrantsAboutRankViewModel;

class HKWarrantsAboutRankPage final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kHeaderHeight = 32;

  explicit HKWarrantsAboutRankPage(HKWarrantsAboutRankViewModel& model, QWidget* parent = nullptr);

  [[nodiscard]] tables::RankList* table() const { return _table; }
  // The header's parts as drawn: name, price, arrow (empty for none), change, rate.
  [[nodiscard]] QStringList headerTexts() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  HKWarrantsAboutRankViewModel& _model;
  tables::RankList* _table;
};

class HKWarrantsAboutRankContainer final : public QWidget {
  Q_OBJECT

public:
  explicit HKWarrantsAboutRankContainer(QWidget* parent = nullptr);
  ~HKWarrantsAboutRankContainer() override;

  [[nodiscard]] HKWarrantsAboutRankViewModel& model() const { return *_model; }
  [[nodiscard]] HKWarrantsAboutRankPage* page() const;

private:
  HKWarrantsAboutRankViewModel* _model = nullptr;
};

}  // namespace qorvi::module::main
