// The BCAN consent dialog ("/userAccount/bcan_page") and the
// consent-submitted notice ("/userAccount/bcan_agree_page"): the statement on
// the collection of personal data under the investor identification regime,
// in the application's language, with the consent tick, "ignore for now" and
// the confirm button. Each opening starts unticked.
#pragma once

#include "app_core/view_model/store.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QTextBrowser;

namespace qorvi::l10n {
struct AppLocale;
}

namespace qorvi::module {
class CheckButton;
class TickRow;
}  // namespace qorvi::module

namespace qorvi::module::user_account {

class BcanStore final : public view_model::Store {
public:
  view_model::ValueState<bool> agreed = state(false);
};

class BcanViewModel final : public view_model::ViewModel<BcanStore> {
  Q_OBJECT

public:
  enum class Statement { simplified, traditional, english };

  BcanViewModel();
  Q_DISABLE_COPY_MOVE(BcanViewModel)

  // The statement for a locale's country code: "cn" simplified, "us"
  // English, anything else traditional.
  [[nodiscard]] static Statement statementFor(const l10n::AppLocale& locale);
  // The whole HTML document of a statement (the English one with the
  // deployment's customer-service hotline).
  [[nodiscard]] static QString document(Statement statement);

  // The skip time, in microseconds since the epoch; 0 when none.
  [[nodiscard]] static qint64 bcanTimestamp();
  static QCoro::Task<void> setTimestamp(qint64 micros);
  static QCoro::Task<void> safeClearTimestamp();

  void toggle();
};

class BcanPage final : public QWidget {
  Q_OBJECT

public:
  explicit BcanPage(BcanViewModel& model, QWidget* parent = nullptr);

  // The statement for the current application locale.
  [[nodiscard]] static QString getBcanString(const BcanViewModel& model);

  [[nodiscard]] TickRow* consent() const { return _consent; }
  [[nodiscard]] CheckButton* skipButton() const { return _skip; }
  [[nodiscard]] CheckButton* confirmButton() const { return _confirm; }
  [[nodiscard]] QTextBrowser* statement() const { return _statement; }

protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void rebuild();
  void skip();
  void agree();
  void close(bool result);

  BcanViewModel& _model;
  QTextBrowser* _statement;
  TickRow* _consent;
  CheckButton* _skip;
  CheckButton* _confirm;
  bool _agreeing = false;
};

// Makes the view model of one opening and the page over it.
class BcanContainer final : public QWidget {
  Q_OBJECT

public:
  explicit BcanContainer(QWidget* parent = nullptr);
  ~BcanContainer() override;
  [[nodiscard]] BcanViewModel& model() const { return *_model; }
  [[nodiscard]] BcanPage* page() const { return _page; }

private:
  BcanViewModel* _model;
  BcanPage* _page;
};

// The consent-submitted notice: the picture, the title, the explanation and
// "完成", which closes the dialog with true.
class BcanAgreePage final : public QWidget {
  Q_OBJECT

public:
  explicit BcanAgreePage(QWidget* parent = nullptr);
  [[nodiscard]] CheckButton* doneButton() const { return _done; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  CheckButton* _done;
};

}  // namespace qorvi::module::user_account
