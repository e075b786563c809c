#pragma once
// Monthly payment: choose a monthly customer, see the fee and the pending
// services, record the payment (with an optional receipt) or cancel one.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include "Banco.h"
#include "Dialogos.h"
#include "ModMensalidade.h"

class frmBaixaMens : public QWidget {
  Q_OBJECT

 public:
  frmBaixaMens();

  QLineEdit* txtCliente = nullptr;
  // The customers' names, sorted; each entry carries its customer's code
  // (Qt::UserRole), so two customers of one name stay apart.
  QListWidget* List1 = nullptr;
  QLineEdit* txtCod = nullptr;
  QLineEdit* txtNome = nullptr;
  QLineEdit* txtFone = nullptr;
  QLineEdit* txtPlaca = nullptr;
  QLineEdit* txtPlaca2 = nullptr;  // not shown
  QLineEdit* txtDataVencto = nullptr;
  QLineEdit* txtValor = nullptr;
  QLineEdit* txtServicos = nullptr;
  QLineEdit* txtTotalPagar = nullptr;
  QCheckBox* ChkRecibo = nullptr;
  RotuloMensagem* LblMens = nullptr;
  QPushButton* cmdConfirma = nullptr;
  QPushButton* cmdCancelaLancto = nullptr;
  QPushButton* cmdFecha = nullptr;

  void Form_Load();
  // The list of every customer, read again from the table.
  void CarregaLista();
  void txtCliente_Change();
  void List1_Click();
  void MostraMensalista(Recordset& rs);
  void MostraDespesa();
  void cmdConfirma_Click();
  void cmdCancelaLancto_Click();
  void cmdFecha_Click() { close(); }
  // A supervisor's authorisation for that operator (opened by the
  // supervisor dialog): the payment and its cancellation then run for him
  // while he is the operator of the operator record.
  void AutorizaSupervisor(const QString& operador) { autorizadoPara_ = operador; }
  // The receipt's lines: what the payment booked, the due date it settled
  // and the settings' ticket messages.
  QStringList LinhasRecibo(const ModMensalidade::Lancamento& l, const QDate& vencto);
  // Prints the receipt lines on the receipt printer, then the company block.
  void ImpRecibo(const QStringList& linhas);

 private:
  // The boxes' values for a booking; nothing when a box does not read.
  std::optional<ModMensalidade::Lancamento> LeLancamento();
  // "Deseja <acao> mensalidade de <nome>?": false when the operator says no.
  bool Pergunta(const QString& acao);
  // The right to book, checked at the click: the operator may have changed
  // since the window opened. Refuses with the level message naming acao.
  bool Permitido(const QString& acao);
  QString autorizadoPara_;
  // The entry read and checked before anything is written: a customer the
  // check refuses (without a fee or a due date, changed or removed) shows
  // why, is read again and gives nothing; otherwise the two progress
  // messages show.
  std::optional<ModMensalidade::Lancamento> LancamentoConferido();
  void Mostra(const QString& texto, int pausa);
  // Shows the customer with that code again (after a booking).
  void MostraDeNovo(qint64 codMens);
  // A booking refused, before or inside its group of writes: the reason,
  // once the group has ended, then the customer of that code as stored now
  // (emptied and gone from the list when no longer stored).
  void Recusa(const QString& motivo, qint64 codMens);
  // Reads the customer of that code and shows it, with its pending services
  // and whether its fee is overdue (or has no due date); false, showing
  // nothing, when it is no longer stored.
  bool LeCliente(qint64 codMens);
  // No customer shown: every box emptied.
  void LimpaCliente();
  // The due date read with the customer shown (null: none); its box shows it
  // in the short-date form.
  QDate vencto_;
};
