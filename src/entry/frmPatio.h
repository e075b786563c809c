#pragma once
// "Veiculos atuais no patio": sets the yard count by hand. A count of 0 also
// declares the yard empty: every stay is marked as left and every parking
// space freed.
//
// Every entry, exit and cancellation moves the count while the window is
// open: brought forward, the window shows the count as stored unless the
// operator has typed one; "&Editar" refuses a typed count when the stored one
// moved since it was shown, showing the stored count instead.
#include <QWidget>
#include <optional>

#include "Cadastro.h"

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

 private:
  static QString ContagemGuardada();
  // Brought forward: an untyped box shows the count as stored now.
  void VoltaAoPatio();

  Cadastros::RegistroMostrado vista_;
  bool ocupado_ = false;  // "&Editar" is running
  Cadastros::AoVoltar volta_;
};
