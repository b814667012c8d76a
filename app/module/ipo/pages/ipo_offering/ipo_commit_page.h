// What the two subscription result pages share: the sub-window bar titled
// "认购结果" over the painted body, and where their two actions lead.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>

namespace qorvi::module::ipo {

class IpoCommitResultView;

class IpoCommitPage : public QWidget {
  Q_OBJECT

public:
  [[nodiscard]] IpoCommitResultView* body() const { return _body; }

  // Pops the window's navigator until its first page is on top (the IPO
  // centre, or the form the window opened on).
  void onBack();
  // Pushes the application records above this page.
  void openRecords();

protected:
  IpoCommitPage(std::optional<QString> reason, QWidget* parent);

private:
  IpoCommitResultView* _body = nullptr;
};

}  // namespace qorvi::module::ipo
