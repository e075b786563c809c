#pragma once
// Register of the partner companies: name, address, phones, registration and
// payment dates, the time allowed per stay, the price per stay and the
// status of each company.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <array>

#include "Cadastro.h"

class frmConvenios : public JanelaCadastro {
  Q_OBJECT

 public:
  frmConvenios();

  // TX[n] shows column n of Convenios (0 code ... 10 notes).
  std::array<QLineEdit*, 11> TX{};
  std::array<QLabel*, 11> LB{};  // LB[1] is the "Empresa" label (lblempresa)
  QLabel* lblempresa = nullptr;
  QComboBox* cboStatus = nullptr;

  // Empties TX(0) to TX(10); the status keeps its text.
  void LimpaCampos();

  // The hint of the allowance box.
  static QString DicaPeriodo() { return QStringLiteral("DIGITE O PERIODO NO FORMATO HH:MM"); }

 protected:
  void MostraLinha(Recordset& rs) override;
  // Columns 0 to 11 as the boxes show them.
  QStringList TextosDaLinha(Recordset& rs) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  enum class Estado { Edicao, Gravado, Cancelado };
  void DefineBotoes(Estado e);
  void Adicionar();
  void Alterar();
  void Gravar();
  void Cancelar();
  void TX_GotFocus(int indice);
  void TX_LostFocus(int indice);
  void cboStatus_LostFocus();
  void ConferePeriodo();
};
