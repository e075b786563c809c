#pragma once
// Register of colours: the code typed at the entry desk and the colour name.
#include <QLabel>
#include <QLineEdit>

#include "Cadastro.h"

class frmCores : public JanelaCadastro {
  Q_OBJECT

 public:
  frmCores();

  QLineEdit* txtCodCor = nullptr;
  QLineEdit* txtCor = nullptr;

  void MostraDados() override;
  void Form_Load();

 protected:
  void Comando(int indice) override;
  std::pair<QString, QString> TextosErro(int indice) const override;

 private:
  void Adicionar();
  void Excluir();
  void Localizar();
  void Gravar();
};
