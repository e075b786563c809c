#pragma once
// The services order of a vehicle in the yard ("SERVIÇOS"): choose the plate
// in the list of plates in the yard, see its pending order, add items through
// frmIncluiServ, print the order and cancel it.
#include <QWidget>

#include "AuxJanelas.h"
#include "Moeda.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

class frmAdServ : public QWidget {
  Q_OBJECT
 public:
  frmAdServ();

  // The last order number as read from Contador.UltimoPedido.
  qint32 Pedido = 0;

  QLabel* lblTitulo = nullptr;
  QGroupBox* fraPlaca = nullptr;  // "Digite a placa"
  QLineEdit* txtPesquisa = nullptr;
  QListWidget* List1 = nullptr;  // plates in the yard, sorted
  QGroupBox* fraPedido = nullptr;
  QLineEdit* txtPlaca = nullptr;
  QLineEdit* txtTicket = nullptr;
  QLineEdit* txtPedido = nullptr;
  QLineEdit* txtTotal = nullptr;
  QGroupBox* fraCliente = nullptr;  // enabled while the plate has no pending order
  QLineEdit* txtCliente = nullptr;
  QLineEdit* txtFone = nullptr;
  // Heading row "SERVIÇO" / "VALOR" as the table's header; item n of the
  // order in table row n - 1, followed by one empty row.
  QTableWidget* GridServico = nullptr;
  QPushButton* cmdIncServ = nullptr;
  QPushButton* cmdImpServ = nullptr;
  QPushButton* cmdCancela = nullptr;
  QPushButton* cmdFecha = nullptr;
  RotuloMensagem* LblMens = nullptr;

  // Loads the order of the plate chosen in List1.
  void CarregaServicos();
  // The grid with its heading and one empty row.
  void MontaFlex();
  // Empties the order boxes and the grid; focus to the search box.
  void LimpaCampos();
  // Chooses the plate in the list, which loads its order (the entry desk
  // hands a vehicle it has just entered over this way). A plate that entered
  // after the list was read is found by reading the list again.
  void EscolhePlaca(const QString& placa);

  void Form_Load();
  void List1_Click();
  void txtPesquisa_Change();
  void cmdIncServ_Click();
  void cmdImpServ_Click();
  void cmdCancela_Click();
  void txtCliente_GotFocus();
  void txtFone_Change();
  void txtFone_LostFocus();
  void txtTotal_Change();

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;
  void keyPressEvent(QKeyEvent* ev) override;
  void closeEvent(QCloseEvent* ev) override;

 private:
  // Reads the plates of the open stays into List1 (without choosing one).
  void CarregaLista();
  // Whether the order shown (number and total as loaded) is still the
  // plate's pending order; true when no order is shown.
  bool PedidoMostradoGravado(const QString& placa);
  // The order shown changed in another window (paid, cancelled, an item
  // added): the window shows what is stored now and says that nothing was
  // done.
  void PedidoMudou(const QString& placa);
  bool TeclaPesquisa(QKeyEvent* k);
  bool TeclaFone(QKeyEvent* k);

  // The order CarregaServicos showed: its number (0 for none) and total.
  qint64 pedidoMostrado_ = 0;
  Moeda totalMostrado_;
  int linhaAntesDoClique_ = -1;  // List1's chosen row when the mouse was pressed
  QObject* ultimoFoco_ = nullptr;  // the control that had the focus last
};
