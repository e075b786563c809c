#pragma once
// Register of vehicle models: the name of each model and its vehicle class,
// offered by the entry desk.
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>

#include "Cadastro.h"

class frmModelos : public JanelaCadastro {
  Q_OBJECT

 public:
  frmModelos();

  QLineEdit* txtModelo = nullptr;
  QRadioButton* OptMotos = nullptr;
  QRadioButton* OptLeves = nullptr;
  QRadioButton* OptMedios = nullptr;
  QRadioButton* OptPesados = nullptr;


 protected:
  void MostraLinha(Recordset& rs) override;

 private:
  void Adicionar();
  void Gravar();
  void MarcaClasse(QRadioButton* opcao);  // nullptr clears all four
  QButtonGroup* grupo_ = nullptr;
};
