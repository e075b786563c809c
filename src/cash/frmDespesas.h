#pragma once
// "DESPESAS": records the car park's expenses (date, description, amount,
// numbered by the system) and lists the previous month's expenses with their
// total; double-clicking an expense's number cancels it. Expenses are never
// posted to the cash.
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class frmDespesas : public QWidget {
  Q_OBJECT
 public:
  frmDespesas();

  QLabel* lblFaixa = nullptr;  // the "DESPESAS" banner
  QTabWidget* SSTab1 = nullptr;  // 0 "Lançamentos", 1 "Movimento Mes Anterior"
  QGroupBox* fraLancamento = nullptr;
  QLineEdit* txtDataMov = nullptr;
  QLineEdit* txtDesc = nullptr;
  QLineEdit* txtValor = nullptr;
  QPushButton* cmdConfirma = nullptr;
  QTableWidget* GridDespesa = nullptr;
  QPushButton* cmdSai = nullptr;
  QLabel* LblTotal = nullptr;

  void Form_Load();
  void cmdConfirma_Click();
  void SSTab1_Click(int aba);
  void CarregaDespesasMesAnterior();
  void GridDespesa_DblClick();
  void txtDataMov_LostFocus();

  // Each grid line keeps the row it lists (its rowid) and its amount.
  static constexpr int kPapelLinha = Qt::UserRole + 1;
  static constexpr int kPapelValor = Qt::UserRole + 2;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  void AtualizaTotal();
};
