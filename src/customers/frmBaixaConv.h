#pragma once
// Settlement of a partner company's agreement stays: the open stays of the
// company chosen, their total and how far the payment date is past; prints
// the company's statement and settles the stays into the cash.
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "Dialogos.h"
#include "Moeda.h"

class frmBaixaConv : public QWidget {
  Q_OBJECT

 public:
  frmBaixaConv();

  QListWidget* lstConv = nullptr;  // codes of the active companies
  QLineEdit* txtEmpresa = nullptr;
  QLineEdit* txtVencto = nullptr;
  QLineEdit* txtPeriodo = nullptr;
  QLineEdit* txtFone = nullptr;
  QLineEdit* txtValor = nullptr;
  QLineEdit* txtTotal = nullptr;
  // The open stays: the header holds the headings; one row per stay and a
  // closing empty row.
  QTableWidget* GridConv = nullptr;
  RotuloMensagem* LblMens = nullptr;
  QTimer* Timer1 = nullptr;
  QPushButton* cmdBaixar = nullptr;
  QPushButton* cmdImpMov = nullptr;
  QPushButton* cmdFechar = nullptr;

  void Form_Load();
  void Timer1_Timer();
  void lstConv_Click();
  // Shows the company of that code as stored now, with its open stays;
  // false, showing nothing, when it is no longer stored.
  bool MostraConvenio(qint64 codConv);
  // The codes of the active companies, read again; none chosen.
  void CarregaLista();
  // No company shown: the boxes and the grid emptied, the list read again
  // (a company removed is no longer offered).
  void EsqueceConvenio();
  void IniciaGridConv();
  void MontaGridConv();
  void cmdBaixar_Click();
  void cmdImpMov_Click();
  void cmdFechar_Click() { close(); }

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool HaEstadiaNaGrade() const;
  qint64 codigo_ = 0;             // the company shown
  QDate vencto_;                  // its payment date as shown (null: none)
  std::vector<qint64> listadas_;  // keys of the stays the grid lists
  Moeda totalListado_;            // their total, as shown
  // While the grid fills the message loop runs once per stay: a choice made
  // meanwhile waits (pendente_) until the fill is over, and the buttons,
  // which act on the stays listed, do nothing.
  bool montando_ = false;
  bool pendente_ = false;
  bool fechando_ = false;
};
