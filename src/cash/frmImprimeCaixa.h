#pragma once
// "Extrato movimento caixa": prints the cash statements on the receipt
// printer (today's periods, the periods of a date period, the expenses of a
// date period, the periods closed last month) and hands the previous month's
// vehicle movement report to a page printer after the printer dialog.
#include <QWidget>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

class frmImprimeCaixa : public QWidget {
  Q_OBJECT
 public:
  frmImprimeCaixa();

  QGroupBox* fraOpcoes = nullptr;  // "Selecione a opção"
  QRadioButton* optExtratoDia = nullptr;
  QRadioButton* optExtratoPeriodo = nullptr;
  QRadioButton* optDespesa = nullptr;
  QRadioButton* OptImpMovto = nullptr;
  QRadioButton* OptExtratoMesAnterior = nullptr;
  QGroupBox* fraDatas = nullptr;  // "Entre com as datas"
  QLabel* lblDataInicial = nullptr;
  QLineEdit* txtDataInicial = nullptr;
  QLabel* lblDataFinal = nullptr;
  QLineEdit* txtDataFinal = nullptr;
  QPushButton* cmdImprime = nullptr;
  QPushButton* cmdSair = nullptr;

  void Form_Load();
  void Desabilita();
  void Habilita();
  void cmdImprime_Click();
  void ImpExtratoDia();
  void ImpExtrato();
  void ImpDespesa();
  void ImpExtratoMes();

  // The printer dialog (CdlgImp): true when the operator confirmed a
  // printer. Tests replace it.
  using DialogoImpressora = std::function<bool(QPrinter&)>;
  static void DefineDialogoImpressora(DialogoImpressora d);
  // The movement report printed on the chosen printer (ModImp::ImpMovimentoMes
  // unless replaced by a test).
  using RelatorioMovimento = std::function<void(QPrinter&)>;
  static void DefineRelatorioMovimento(RelatorioMovimento r);

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  // Both boxes filled and read as dates; otherwise "Digite uma data valida"
  // and the focus in the first box that fails.
  bool LeDatas(QDate& inicio, QDate& fim);
  void FormataData(QLineEdit* caixa);
};
