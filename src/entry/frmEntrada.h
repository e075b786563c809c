#pragma once
// The entry desk: the operator records each arriving vehicle (plate, model,
// colour, class, kind of customer) and sees the ticket number, entry time and
// parking space it will take. It stays open for one vehicle after another.
#include <QWidget>
#include <vector>

#include "ModEntrada.h"
#include "ModImp.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmEntrada : public QWidget {
  Q_OBJECT

 public:
  explicit frmEntrada(QWidget* parent = nullptr);
  ~frmEntrada() override;

  // Controls
  QLabel* lblTitulo = nullptr;  // banner "ENTRADA"
  QLineEdit* txtTicket = nullptr;
  QLineEdit* txtPlaca = nullptr;
  QLineEdit* txtCor = nullptr;
  QLabel* lblCor = nullptr;  // the colour's name; what the stay records
  QComboBox* cboModelo = nullptr;
  QLineEdit* txtDataEntrada = nullptr;
  QGroupBox* fraTipoCliente = nullptr;
  QRadioButton* optAvulso = nullptr;
  QCheckBox* ChkDiarista = nullptr;
  QRadioButton* optMensalista = nullptr;
  QRadioButton* OptMoto = nullptr;
  QRadioButton* OptMedio = nullptr;
  QRadioButton* OptPesado = nullptr;
  QRadioButton* optDiarista = nullptr;  // hidden, plays no part
  QLabel* Shape1 = nullptr;  // red mark of an overdue monthly customer
  QLabel* LblVaga = nullptr;
  QLabel* LblMens = nullptr;
  QPushButton* cmdConfirma = nullptr;
  QPushButton* cmdImprimeBoleto = nullptr;
  QPushButton* cmdNovaEntrada = nullptr;
  QPushButton* cmdServicos = nullptr;
  QPushButton* cmdFecha = nullptr;

  // True when the space shown in LblVaga needs a new row of Vagas.
  bool NovaVaga = false;

  // Shows a message in LblMens and holds it for the pause (milliseconds).
  void Mensagem(const QString& texto, int pausaMs = 0);

  // What this desk shows while a ticket prints: "IMPRIMINDO...." with the
  // print button disabled, then "DIGITE A PLACA DO VEICULO" with the button
  // enabled again and the focus on the customer type.
  ModImp::Andamento AndamentoImpressao();

  // Key (Movto.CodMovto) of the stay recorded last in this window; 0 before
  // the first entry.
  qint64 EntradaGravada() const { return codMovto_; }

  // The option selected in "Tipo Cliente".
  ModEntrada::TipoCliente TipoSelecionado() const;
  // The model the stay records: the list's text, "STANDARD" when none.
  QString ModeloEscolhido() const;

  // Events
  void Form_Load();
  void Form_Unload();
  void txtPlaca_Change();
  void txtPlaca_GotFocus();
  void txtPlaca_LostFocus();
  void cboModelo_Click();
  void cboModelo_GotFocus();
  void cboModelo_LostFocus();
  void txtCor_Change();
  void txtCor_GotFocus();
  void txtCor_LostFocus();
  void optAvulso_GotFocus();
  void cmdImprimeBoleto_GotFocus();
  void cmdConfirma_Click();
  void cmdImprimeBoleto_Click();
  void cmdNovaEntrada_Click();
  void cmdServicos_Click();
  void cmdFecha_Click();

 signals:
  // Every message shown in LblMens, in order.
  void mensagemMostrada(const QString& texto);

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void MontaTela();
  bool txtPlaca_KeyPress(const QString& texto);
  bool txtCor_KeyPress(const QString& texto);
  void SelecionaModelo(const QString& nome);
  void MostraVaga();
  void ProximoCampo(QWidget* atual);
  // Focus on the casual option, then the plate box emptied (with the entry
  // time and ticket previews when told).
  void RecomecaPlaca(bool previas);
  void TocaSomEntrada();
  void EntregaServicos(bool focoIncluirServicos);

  std::vector<QWidget*> ordem_;  // tab order, which Enter follows too
  QWidget* ultimoFoco_ = nullptr;
  bool fechando_ = false;
  qint64 codMovto_ = 0;
  QString placaGravada_;
  bool mensalistaGravado_ = false;
};
