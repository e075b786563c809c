#pragma once
// Register of the additional services (washing and the like): name and price
// of each service sold to a parked vehicle.
#include <QLineEdit>

#include "Cadastro.h"

class frmServicos : public JanelaCadastro {
  Q_OBJECT

 public:
  frmServicos();

  QLineEdit* txtIdServ = nullptr;
  QLineEdit* txtServico = nullptr;
  QLineEdit* txtValor = nullptr;

  void LimpaCampos();

 protected:
  void MostraLinha(Recordset& rs) override;
  // IdServ, Servico and Valor as the boxes show them.
  QStringList TextosDaLinha(Recordset& rs) override;

 private:
  enum class Estado { Edicao, Gravado, Cancelado };
  void DefineBotoes(Estado e);
  void Adicionar();
  void Alterar();
  void Gravar();
  void Cancelar();
};
