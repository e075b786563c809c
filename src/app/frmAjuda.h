#pragma once
// The help window: the user guide in a read-only text box. Closes by
// "&Fechar", Esc or its close box.
#include <QWidget>

class QPushButton;
class QTextEdit;

class frmAjuda : public QWidget {
  Q_OBJECT
 public:
  frmAjuda();

  QTextEdit* txtAjuda;
  QPushButton* cmdFechar;

  void Form_Load();
  void cmdFechar_Click();

  // The text of the guide.
  static QString TextoAjuda();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
};
