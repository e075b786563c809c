#pragma once
// "Consulta Geral": the read-only query screen. The operator picks one of
// fourteen selections and sees the result in one grid, with a total or a
// vehicle count under it where the selection has one. The yard lists of
// casual and monthly customers can be printed; a double click on a vehicle of
// the yard list hands its plate to the exit desk.
#include <QString>
#include <QWidget>
#include <functional>

#include "ListasConsulta.h"

class GradeConsulta;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class frmConsulta : public QWidget {
  Q_OBJECT
 public:
  frmConsulta();
  ~frmConsulta() override;

  QGroupBox* Frame1;
  QComboBox* cboSelecao;
  QLineEdit* txtPesquisa;
  QComboBox* CboMes;
  QPushButton* cmdImprime;
  QPushButton* cmdBusca;
  QPushButton* cmdFecha;
  QTableView* GridConsulta;
  GradeConsulta* Grade;  // the grid's contents
  QLabel* LblTotal;

  // Stop request of the date and colour searches.
  bool Parar = false;

  // The fourteen selections, in their order.
  static const QStringList& Selecoes();
  int Selecao() const;

  void Form_Load();
  void cboSelecao_Click();
  void cmdBusca_Click();
  void cmdImprime_Click();
  void cmdFecha_Click();
  // Hands the plate of the row (1 for the first record) to the exit desk in
  // the yard list, and closes the screen.
  void GridConsulta_DblClick(int linha);

  // The list procedures.
  void ListaCarro();
  void AvulsosPatio();
  void MensalistasPatio();
  void MovtoGeral();
  void MontaGradeMovimento();
  void ListarPorPlaca();
  void ListarPorData();
  void ListarPorCor();
  void HistoricoCaixa();
  void CaixaUltimos5Dias();
  void CaixaHoje();
  void FaturamentoAvulsos();
  void MensalidadesAtraso();
  void FaturamentoMensalistas();
  void FaturamentoServicos();

  // Rows added to the grid between two yields to the message loop.
  static void DefineLinhasPorVez(int n);
  // Called after every yield of a filling list (tests act there as a person
  // would during a long list).
  static std::function<void(frmConsulta*)> AoCeder;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  enum class Reconecta { Nao, Sim };
  // Runs a list into the grid: reset, rows, label, print button; its errors
  // through the list's trap. A list started later, or the window closing,
  // abandons it.
  void Preenche(const ListasConsulta::Lista& l, bool paravel);
  int UmaTela() const;
  void Trap(const ListasConsulta::Lista& l);
  void txtPesquisa_Change();
  void txtPesquisa_LostFocus();
  // The search box's rules for the typed text of the current selection.
  QString FiltraPesquisa(const QString& texto) const;

  int geracao_ = 0;   // raised by every list and selection: a running list gives up when it changes
  int selecoes_ = 0;  // raised by every selection applied
  bool fechando_ = false;
  bool ajustando_ = false;
};
