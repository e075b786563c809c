#pragma once
// Register of colours: the code typed at the entry desk and the colour name.
#include <QLineEdit>

#include "Cadastro.h"

class frmCores : public JanelaCadastro {
  Q_OBJECT

 public:
  frmCores();

  QLineEdit* txtCodCor = nullptr;
  QLineEdit* txtCor = nullptr;


 protected:
  void MostraLinha(Recordset& rs) override;

 private:
  void Adicionar();
  void Gravar();
};
