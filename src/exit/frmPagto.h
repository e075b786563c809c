#pragma once
// The payment dialog: prices the stay on display at the exit desk (the fee
// engine runs in its load), takes cash, cheque and discount, works out the
// amount received and the change, and books the payment: the stay closed, the
// cash totals and the open cash period raised, the plate's pending services
// deleted, the exit receipt offered.
//
// How to open it: frmPagto::Abre(true) from the exit desk (modal: returns once
// the dialog has closed), frmPagto::Abre(false) from the agreement choice
// (modeless: returns at once). The stay priced is the current exit
// (SaidaAtual), set by the exit desk before the call; the flags
// CobrarServicosMensalista and SaidaConvenio (ModGloboVar) steer the price and
// are cleared when the dialog closes. After a booking the dialog clears the
// exit desk (SaidaAtual::LimpaDesk) and arms its list reload
// (SaidaAtual::ArmaRecarga), while the desk still shows the stay booked.
// When the plate's pending services changed while it was open (the services
// window added one, or the order was paid or cancelled), "&Confirma" books
// nothing, says so and prices the payment again with the services stored now.
#include <QDateTime>
#include <QWidget>
#include <functional>

#include "Dialogos.h"
#include "ModPagto.h"
#include "ModTarifa.h"
#include "Moeda.h"
#include "SaidaAtual.h"

class QKeyEvent;
class QLineEdit;
class QPushButton;

class frmPagto : public QWidget {
  Q_OBJECT

 public:
  frmPagto();

  // Opens the dialog for the current exit, modally or not. A dialog already
  // open is brought to the front instead; when it belongs to another stay a
  // box names its plate first, and nothing opens for the current exit.
  static void Abre(bool modal);

  // The exit desk's message line, which the exit receipt sets while it
  // prints ("IMPRIMINDO...." and then "DIGITE A PLACA DO VEICULO"): the open
  // exit desk's LblMens unless another is registered here (tests).
  static void DefineMensagemDesk(std::function<void(const QString&)> mensagem);

  // Controls
  QLineEdit* txtDinheiro = nullptr;   // "Dinheiro"
  QLineEdit* txtCheque = nullptr;     // "Cheque"
  QLineEdit* txtServicos = nullptr;   // "Serviços", read-only
  QLineEdit* txtEstaciona = nullptr;  // "Estacionamento", read-only
  QLineEdit* txtAPagar = nullptr;     // "Total a Pagar", read-only
  QLineEdit* txtDesconto = nullptr;   // "Desconto"
  QLineEdit* txtRecebido = nullptr;   // "Vr Recebido", worked out
  QLineEdit* txtTroco = nullptr;      // "Troco", worked out
  RotuloMensagem* lblMens = nullptr;
  QPushButton* cmdConfirma = nullptr;  // "&Confirma"
  QPushButton* cmdCancelar = nullptr;  // "C&ancela"
  QPushButton* cmdVolta = nullptr;     // "&Voltar"

  // Public amounts. They belong to the dialog and keep their values after it
  // closes (the next load sets them again).
  static Moeda Dinheiro, Cheque, Desconto, Recebido, Total, Troco;
  static Moeda Estadia;  // parking part (kept by the services-only roads)
  static Moeda APagar;   // amount due: parking plus services; 0 once closed
  // The fee engine's last result (road, measures, prices of the road).
  static ModTarifa::Resultado Calculo;

  // True when the load priced the stay, so that it can be booked.
  bool PodeConfirmar() const { return podeConfirmar_; }
  // The stay this dialog was loaded for, and the exit moment it was priced
  // up to (the quoted price holds while the dialog is open).
  qint64 CodMovto() const { return codMovto_; }
  QDateTime Saida() const { return saida_; }
  // The way out that opened it: "&Avulso" (or the services choice) at the
  // desk's tariffs, or the agreement choice at the agreement tariff. Its
  // quote holds only for that way out.
  SaidaAtual::Via ViaSaida() const { return via_; }

  // Events
  void Form_Load();
  void Form_Unload();
  void txtDinheiro_GotFocus();
  void txtCheque_GotFocus();
  void txtDesconto_GotFocus();
  void txtDesconto_LostFocus();
  void txtRecebido_GotFocus();
  void txtTroco_GotFocus();
  void txtAPagar_GotFocus();
  void txtAPagar_LostFocus();
  void txtServicos_GotFocus();
  void cmdConfirma_Click();
  void cmdCancelar_Click();
  void cmdVolta_Click();

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void MontaTela();
  // Prices the stay the dialog was loaded for, as the load does: the money
  // boxes emptied to "0,0", the amounts and the plate's services read again,
  // with the flags, the exit moment and the loading moment of the load (the
  // quote holds). Run by the load (after a reconnection) and again when a
  // booking is refused because the plate's services changed meanwhile.
  void Precifica(bool reconecta);
  // Leaving a money box: an empty box gets "0,0", an amount is shown in the
  // currency format, any other text stays as typed.
  static void FormataAoSair(QLineEdit* caixa);
  // The keys of a money box: digits, "," and blank pass, Backspace empties
  // the box, every other character is dropped. True when the key is dropped.
  static bool TeclaDinheiro(QLineEdit* caixa, QKeyEvent* k);
  void Preenche(const ModTarifa::Resultado& r);
  void NaoPodeConfirmar(const QString& mensagem);
  bool Insuficiente(Moeda recebido, Moeda total);

  bool podeConfirmar_ = false;
  // The current exit as the dialog was loaded for it, the flags that steered
  // its price and the moment it was loaded.
  SaidaAtual::Dados estadia_;
  bool cobrarServicosMensalista_ = false;
  bool saidaConvenio_ = false;
  QDateTime carga_;
  // The plate's pending services the price includes: the booking deletes
  // them only while they are still these.
  ModPagto::Servicos servicos_;
  // The stay this dialog priced and books, and its hours and minutes parts.
  qint64 codMovto_ = 0;
  QString placa_;
  QDateTime saida_;
  SaidaAtual::Via via_ = SaidaAtual::Via::Nenhuma;
  qint32 horas_ = 0;
  qint32 minutos_ = 0;
};
