#pragma once
// Register of the monthly customers: name, address, phone, the two plates,
// the due date, the paid flag, the monthly fee and the status of each one.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <array>

#include "Cadastro.h"

class frmClientes : public JanelaCadastro {
  Q_OBJECT

 public:
  frmClientes();

  // TX[n] shows column n of Mensalidades (0 code ... 15 notes).
  std::array<QLineEdit*, 16> TX{};
  QComboBox* cboStatus = nullptr;
  // The choice of the paid flag, over the Pago box while that box is entered.
  QListWidget* lstPago = nullptr;

  // Empties every text box (code, Pago and Modalidade included).
  void LimpaCampos();

 protected:
  void MostraLinha(Recordset& rs) override;
  // Columns 0 to 16 as the boxes show them.
  QStringList TextosDaLinha(Recordset& rs) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  enum class Estado { Carga, Edicao, Gravado, Cancelado };
  void DefineBotoes(Estado e);
  bool EmEdicao() const;  // add or edit mode
  void Adicionar();
  void Alterar();
  void Gravar();
  void Cancelar();
  void TX_GotFocus(int indice);
  void TX_LostFocus(int indice);
  void lstPago_Escolhe();
};
