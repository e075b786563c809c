#pragma once
// "Caixa": the cash totals of the current shift and the tickets cancelled in
// the last days, read once when the window opens. Read-only.
//
// It reads through cursors of its own (the cancelled stays by a query of
// their own), so no shared cursor is moved or left filtered.
#include <QWidget>

class QPushButton;
class QTabWidget;
class QTableWidget;

class frmCaixa : public QWidget {
  Q_OBJECT
 public:
  frmCaixa();

  QTabWidget* SSTab1 = nullptr;          // 0 "Caixa", 1 "Tickets Cancelados Ultimos 3 dias"
  QTableWidget* GridCaixa = nullptr;     // one line per Caixa row
  QTableWidget* GridCancelados = nullptr;  // one line per cancelled stay
  QPushButton* cmdSai = nullptr;

  void Form_Load();
  void MontaFlex();
  void MontaGridCancelados();

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;
};
