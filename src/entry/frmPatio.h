#pragma once
// "Veiculos atuais no patio": sets the yard count by hand. A count of 0 also
// declares the yard empty: every stay is marked as left and every parking
// space freed.
#include <QWidget>
#include <optional>

class QLineEdit;
class QPushButton;

class frmPatio : public QWidget {
  Q_OBJECT
 public:
  frmPatio();

  QLineEdit* txtVeiculos = nullptr;
  QPushButton* cmdGravar = nullptr;  // "&Editar"
  QPushButton* cmdSair = nullptr;

  void Form_Load();
  void cmdGravar_Click();

  // The count typed in the box: digits, with blanks allowed only around them;
  // nullopt for anything the count column (a 16-bit whole number) cannot hold.
  static std::optional<qint16> LeContagem(const QString& texto);

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;
};
