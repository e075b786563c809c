#pragma once
// The cash opening that ends every start-up and operator change: the operator
// types the float, which is booked into the operator's cash totals row and
// into the open cash period.
#include <QString>
#include <QWidget>

#include "Dialogos.h"
#include "Moeda.h"

class QLineEdit;
class QPushButton;

namespace AberturaCaixa {
// Books the float for the operator, in one transaction: the operator's Caixa
// row (the first of that name, else a new one) gets today's date, no takings,
// no withdrawals and the float as balance and fund; the first open MovCaixa
// period, whoever opened it, takes the operator's name, the opening time now
// and the float added to its amount (a new open period when there is none).
void Registra(const QString& operador, Moeda fundo);
}  // namespace AberturaCaixa

class frmAbreCaixa : public QWidget {
  Q_OBJECT
 public:
  frmAbreCaixa();

  QLineEdit* txtTroco = nullptr;     // the float
  QPushButton* cmdConfirma = nullptr;
  QLineEdit* txtOperador = nullptr;  // read-only
  RotuloMensagem* LblMens = nullptr;

  void Form_Load();
  void txtTroco_GotFocus();
  void txtTroco_LostFocus();
  void cmdConfirma_Click();

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  bool concluido_ = false;
};
