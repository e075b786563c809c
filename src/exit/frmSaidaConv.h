#pragma once
// The agreement exit: the stay shown on the exit desk when the window opened
// is charged to a partner company. The operator picks the company by its
// code; the window measures the stay against the company's allowance, prices
// the time beyond it from the settings and lets the operator charge it to the
// driver ("Cobrar Excedente") or waive it ("Não Cobrar"). "&Confirmar Saida"
// closes the stay as an agreement stay and adds the company's rows; it books
// nothing while the plate has pending services (a service added after
// "C&onvenio" let the vehicle through), as "C&onvenio" itself refuses them,
// nor for a company removed, set inactive or changed in its register since
// the window showed it.
#include <QWidget>
#include <functional>

#include "AuxJanelas.h"
#include "ModSaidaConvenio.h"
#include "Moeda.h"
#include "SaidaAtual.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmSaidaConv : public QWidget {
  Q_OBJECT
 public:
  frmSaidaConv();

  QLabel* lblTitulo = nullptr;  // "SAIDA CONVENIO"
  QGroupBox* fraCodigo = nullptr;
  QListWidget* lstConv = nullptr;
  QGroupBox* fraEmpresa = nullptr;
  QLineEdit* txtEmpresa = nullptr;
  QLineEdit* txtPeriodo = nullptr;
  QLineEdit* txtValorCusto = nullptr;
  QGroupBox* fraPlaca = nullptr;  // "Placa : " and the plate
  QLineEdit* txtTempo = nullptr;
  QLineEdit* txtExcede = nullptr;
  QLineEdit* txtValor = nullptr;
  QLineEdit* txtPagar = nullptr;
  QRadioButton* optCobrar = nullptr;
  QRadioButton* optNCobrar = nullptr;
  QCheckBox* chkImpTick = nullptr;
  QPushButton* cmdConfirma = nullptr;
  QPushButton* cmdVolta = nullptr;
  RotuloMensagem* LblMens = nullptr;

  // The stay's hours part and minutes part, and the default message.
  qint32 Horas = 0;
  qint32 Minutos = 0;
  QString MensagemPadrao;

  // The key of the stay the window was loaded for (and books), and the exit
  // moment its figures were worked out to (they hold while it is open).
  qint64 CodMovto() const { return estadia_.codMovto; }
  QDateTime Saida() const { return estadia_.saida; }

  void Form_Load();
  // The codes of the active companies, read again; none chosen.
  void CarregaLista();
  void lstConv_Click();
  void lstConv_GotFocus();
  void txtPeriodo_Change();
  void Excesso();
  void txtPagar_GotFocus();
  void txtPagar_LostFocus();
  void cmdConfirma_Click();

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  void MontaTela();
  void RegraPagar();
  void MostraPadrao();
  void Recusa(const QString& texto);
  bool txtPagar_KeyPress(QKeyEvent* k);
  // Shows the company as read from its row: name, allowance and price; the
  // excess is priced again when the allowance shown changes.
  void MostraEmpresa(const ModSaidaConvenio::Empresa& e);
  // No company chosen: its boxes emptied, the excess back at none, the list
  // of active companies read again (a company removed or set inactive is no
  // longer offered).
  void EsqueceEmpresa();
  // After a refused booking: the company chosen as stored now. Gone or no
  // longer active, it is forgotten; changed, it is shown and priced again
  // (the choice to charge the excess or not kept), so that confirming again
  // books the stored values.
  void ReleEmpresa();

  // The stay the window was opened for.
  SaidaAtual::Dados estadia_;
  // The company chosen, as read from its row.
  std::optional<ModSaidaConvenio::Empresa> escolhida_;
};
