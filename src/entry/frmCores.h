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

  void MostraDados() override;

 private:
  void Adicionar();
  void Gravar();
};
