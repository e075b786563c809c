#pragma once
// The exit desk: the operator finds the open stay of a parked vehicle by plate
// or by ticket number and chooses its way out: "&Avulso" for every vehicle
// that is not leaving on a partner company's agreement, "C&onvenio" for
// agreement vehicles. While a stay is on display the desk keeps it in
// SaidaAtual (its key and its entry and exit moments as values), which the
// payment, agreement and printing windows read.
#include <QDateTime>
#include <QWidget>
#include <functional>

#include "AuxJanelas.h"
#include "Moeda.h"
#include "SaidaAtual.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

class frmSaida : public QWidget {
  Q_OBJECT
 public:
  frmSaida();
  ~frmSaida() override;

  // Controls
  QLabel* Label4 = nullptr;  // banner "SAIDA"
  QRadioButton* optPlaca = nullptr;
  QRadioButton* optTicket = nullptr;
  QLineEdit* txtPlaca = nullptr;
  QListWidget* List1 = nullptr;  // plates in the yard, sorted
  QLineEdit* txtTick = nullptr;  // hidden: ticket number of the stay shown
  QLineEdit* txtHoraEntrada = nullptr;
  QLineEdit* txtHoraSaida = nullptr;
  QLineEdit* txtTipo = nullptr;
  QLineEdit* txtModelo = nullptr;
  QLineEdit* txtCor = nullptr;
  RotuloMensagem* LblMens = nullptr;
  QPushButton* cmdConfirma = nullptr;  // "&Avulso"
  QPushButton* cmdConv = nullptr;      // "C&onvenio"
  QPushButton* cmdPesquisa = nullptr;  // "&Nova Pesquisa"
  QPushButton* cmdFecha = nullptr;
  QTimer* Timer1 = nullptr;  // one reload of the plate list, 500 ms after a paid exit

  // Empties the stay boxes, the plate box and the plate list; the desk then
  // shows no stay. The hidden ticket box keeps its value.
  void LimpaCampos();
  // Reconnects and appends the plate of every open stay to the list (callers
  // empty the list first).
  void CarregaLista();

  // Writes the plate box as if the operator had typed the text: the plate
  // search selects the plate in the list and shows its stay.
  void DigitaPlaca(const QString& texto);
  // The hand-over from the query screen: opens the desk when needed, puts it
  // in plate mode, writes the plate as typed, shows the desk and puts the
  // focus in the plate box.
  static frmSaida* MostraComPlaca(const QString& placa);

  // Takes the exit moment of the stay on display as a way out is chosen
  // ("&Avulso", "C&onvenio" and the choices they lead to): the clock's now
  // goes into "Data/Hora Saida" and SaidaAtual, so that what the road charges,
  // prints and stores is measured up to the same moment, however long the
  // stay sat on the desk. A payment dialog or an agreement exit window open
  // for this stay keeps the moment it priced for its own way out only, and
  // the desk then shows that one. Nothing happens while no stay is on display.
  void TomaMomentoSaida(SaidaAtual::Via via);
  // The way out chosen goes ahead (its question answered yes, its window's
  // own checks passed): a window of another way out open for the stay on
  // display is closed (nothing was booked there), so it can never book the
  // stay after this one. Until then such a window stays as it was, and a way
  // out declined leaves it to the attendant.
  void SegueVia(SaidaAtual::Via via);

  // The payment dialog, shown modally by "&Avulso" and the services choice
  // and modelessly by the agreement choice. Tests replace them to see which
  // road was taken.
  static std::function<void()> AbrePagto;
  static std::function<void()> AbrePagtoSemModal;

  // The charging switch: the yes/no setting "Saida/Cobranca" of Cantiluz.ini
  // (Config::CobrancaHabilitada), yes when missing; the settings editor
  // shows it as "Habilitar Cobrança".
  static bool CobrancaHabilitada();
  static void DefineCobrancaHabilitada(bool sim);

  // Events
  void Form_Load();
  void Form_Unload();
  void txtPlaca_Change();
  void txtPlaca_GotFocus();
  void txtPlaca_LostFocus();
  void List1_Click();
  void List1_LostFocus();
  void optPlaca_Click();
  void optTicket_Click();
  void cmdConfirma_Click();
  void cmdConv_Click();
  void cmdPesquisa_Click();
  void Timer1_Timer();

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void MontaTela();
  void MostraVeiculo();
  void TrocaModo();
  void LeLista();  // the plates of the open stays, appended to the list
  void RecarregaLista();  // the list emptied and loaded again from the tables, after a reconnection
  // Looks up the open stay of the first plate that begins with the text and
  // shows it; see the .cpp. Returns whether a stay is on display.
  bool ProcuraPlaca(const QString& texto);
  // Reconnects (unless just done) and shows the first open stay of the
  // plate; false, and nothing shown, when the plate has none (let out or
  // cancelled since the list was loaded).
  bool MostraPlaca(const QString& placa, bool reconecta = true);
  // Puts the plate's entry of the list as the current one without running the
  // list's own search; -1 when the list has no such entry.
  int SelecionaNaLista(const QString& placa);
  // No stay on display: the stay boxes emptied, the plate box and the list
  // kept.
  void EsqueceEstadia();
  // The typed search found nothing: said, and the plate box emptied.
  void NaoEncontrado();
  void RegrasPlaca();
  bool EstadiaNaTela() const;
  bool txtPlaca_KeyPress(QKeyEvent* k);
  QString Normaliza(const QString& texto) const;
  bool ServicosPendentes(const QString& placa, Moeda* total);
  // The two free exits: close the stay on display without payment.
  bool FechaSemPagamento();
  // The exit moment for the stay with this key and the way out given: the one
  // an open window of that way out priced it to, else the clock's now. While
  // no way out is chosen (the stay just shown) any open window's moment holds.
  QDateTime MomentoSaida(qint64 codMovto, SaidaAtual::Via via) const;
  // Takes the exit moment and works out the stay's hours and minutes
  // (HorasPermanencia, MinutosPermanencia, TotalHorasPermanencia).
  void MedeAteAgora();
  // The exit moment and the way out it was taken for, into the box and SaidaAtual.
  void PoeMomento(const QDateTime& saida, SaidaAtual::Via via);
  void Publica();  // the stay on display into SaidaAtual
  void TocaSomSaida();

  qint64 codMovto_ = 0;  // key of the stay on display; 0 for none
  QString placa_;        // plate of the stay on display
  QDateTime entrada_, saida_;
  SaidaAtual::Via via_ = SaidaAtual::Via::Nenhuma;  // the way out saida_ was taken for
  bool fechando_ = false;
};
