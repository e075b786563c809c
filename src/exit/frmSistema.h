#pragma once
// The settings editor: the one row of Empresa (company identity, the two
// ticket messages, the tariff table, the tolerance and the switches), shown
// and rewritten by column position, and the company logo that becomes the
// main window's background.
//
// Columns and controls: #0 to #21 in TX 0 to 21, #31 to #33 in TX 22 to 24;
// #22 ChkMeiaHora, #23 ChkDiaNormal (shown disabled and written back as
// loaded), #24 ChkFimSemana, #25 ChkNoite, #26 CboTolera, #27 ChkSom,
// #29 ChkConvenio, #30 ChkVaga, #34 chkQuinzeMinutos; #28 is never touched.
// ChkCobranca "Habilitar Cobrança" is no column: it shows the charging switch
// of Cantiluz.ini (Config::CobrancaHabilitada) and a successful save writes it.
// TX 9 (half hour) and TX 24 (fifteen minutes) are worked out from the
// first-hour price TX 10.
//
// The row may change while the editor is open (a backup restored from the
// main window replaces the whole file): the editor brought forward while not
// editing and "A&lterar" show the stored row in the controls the operator
// left alone, and "&Gravar" writes only the columns whose control the
// operator changed, refusing a change to a column stored anew meanwhile.
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "Cadastro.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmSistema : public QWidget {
  Q_OBJECT

 public:
  frmSistema();

  QTabWidget* SSTab1 = nullptr;  // 0 "Dados da Empresa", 1 "Tarifas", 2 "Outras Tarifas"
  std::array<QPushButton*, 4> BT{};  // 0 "A&lterar", 1 "&Gravar", 2 "&Sair", 3 "&Inserir LogoMarca"
  std::array<QLineEdit*, 25> TX{};
  std::array<QLabel*, 25> LB{};
  QCheckBox* ChkMeiaHora = nullptr;
  QCheckBox* ChkDiaNormal = nullptr;
  QCheckBox* ChkFimSemana = nullptr;
  QCheckBox* ChkNoite = nullptr;
  QCheckBox* ChkSom = nullptr;
  QCheckBox* ChkConvenio = nullptr;
  QCheckBox* ChkVaga = nullptr;
  QCheckBox* chkQuinzeMinutos = nullptr;
  QCheckBox* ChkCobranca = nullptr;  // the charging switch of Cantiluz.ini
  QComboBox* CboTolera = nullptr;

  // The logo's file-open dialog (Cdlg): gets the title and the filter and
  // returns the chosen file, empty when cancelled. Tests replace it.
  using DialogoArquivo = std::function<QString(QWidget* pai, const QString& titulo, const QString& filtro)>;
  static DialogoArquivo Cdlg;

  // The message of an empty box at saving, by box number.
  static QString MensagemVazio(int n);

  void Form_Load();
  void MostraDados();
  void CalculaFracao();
  void BT_Click(int indice);
  void TX_Change(int indice);
  void TX_LostFocus(int indice);

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  void MontaTela();
  void Alterar();
  void Gravar();
  void InsereLogo();
  // The controls' texts of every column of Empresa (#28, which has none,
  // empty), as MostraDados shows them.
  static QStringList TextosDaLinha(Recordset& rs);
  // Those texts of the row as stored now; nothing when there is no complete
  // row.
  static std::optional<QStringList> LinhaGuardada();
  // The editor brought forward: while not editing, the controls the operator
  // left alone show the row as stored now.
  void VoltaAoEditor();
  // Shows the page that holds the control.
  void MostraPagina(QWidget* controle);

  Cadastros::RegistroMostrado vista_;
  bool ocupado_ = false;  // a button's work is running
  Cadastros::AoVoltar volta_;
};
