#pragma once
// "Cancela Ticket": lets a vehicle leave the yard without charge. The stay is
// closed and marked cancelled, its space freed and the yard count lowered;
// the cash is not touched. Refused while the plate has pending services and
// for a monthly customer's stay.
#include <QWidget>
#include <vector>

#include "AuxJanelas.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmCancelaTicket : public QWidget {
  Q_OBJECT
 public:
  frmCancelaTicket();

  QGroupBox* fraTicket = nullptr;  // "Ticket N."
  QLineEdit* txtPesquisa = nullptr;
  QPushButton* cmdConfirma = nullptr;
  QPushButton* cmdSair = nullptr;
  QListWidget* List1 = nullptr;  // ticket numbers of the open stays, in table order
  QLineEdit* txtPlaca = nullptr;
  QLineEdit* txtModelo = nullptr;
  RotuloMensagem* LblMens = nullptr;

  // A supervisor of level "TOTAL" authorised this window for the operator
  // (the window then cancels for that operator, whatever his level).
  void AutorizaSupervisor(const QString& operador) { autorizadoPara_ = operador; }

  void Form_Load();
  void List1_Click();
  void txtPesquisa_Change();
  void cmdConfirma_Click();

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  // The open stays as read when the window opened.
  struct Estadia {
    qint64 codMovto = 0;
    QString ticket;
    QString placa;
    QString modelo;
  };
  std::vector<Estadia> estadias_;
  qint64 mostrada_ = 0;  // key (CodMovto) of the stay shown; 0 for none
  QString autorizadoPara_;

  void MostraEstadia(int linha);
  void Recusa(const QString& motivo, int pausaFinal);
};
