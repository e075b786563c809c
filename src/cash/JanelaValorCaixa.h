#pragma once
// What the withdrawal and the supply windows share: the frame "Digite o
// valor" with the amount box, the receipt check box and the two buttons.
// Enter moves on as Tab does; Esc does nothing (the windows close only
// through "&Sair").
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class JanelaValorCaixa : public QWidget {
  Q_OBJECT
 public:
  QGroupBox* fraValor = nullptr;     // "Digite o valor"
  QLineEdit* txtValor = nullptr;     // the amount
  QCheckBox* ChkImprime = nullptr;   // "Imprimir Comprovante"
  QPushButton* cmdConfirma = nullptr;
  QPushButton* cmdSair = nullptr;

  void txtValor_Change();
  virtual void cmdConfirma_Click() = 0;

 protected:
  JanelaValorCaixa(const QString& titulo, bool imprimePorPadrao, int altura);
  // The box rewritten in the currency format, as leaving it does; the text
  // stays as typed when it is no amount.
  void FormataValor();
  // The plain failure box of a confirmation: "Erro em " and the error's source.
  static void MostraFalha();
};
