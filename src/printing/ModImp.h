#pragma once
// The printing module: the printouts of the 40-column receipt printer, the
// printer check and the company block printed after each printout.
//
// The text of each printout is built by a plain function that takes values
// and returns the lines; the routines that read windows and tables and send
// the lines to the printer (PortaImpressora) are separate.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace ModImp {
// ---------------------------------------------------------------- variables
// Lines of the last printout that set them; they stay until the next one.
extern QString LinhaTicket;
extern QString LinhaEntrada;
extern QString LinhaSaida;
extern QString LinhaTipo;
extern QString LinhaPlaca;
extern QString LinhaModelo;
extern QString LinhaCor;
extern QString LinhaPermanencia;
extern QString LinhaValor;
extern QString LinhaServicos;
extern QString LinhaTotal;
extern QString LinhaRecebido;
extern QString LinhaDesconto;
extern QString LinhaTroco;
// The separator last set by a printout (38 or 40 dashes); the company block
// ends with it. Empty until the first printout that sets it.
extern QString Separador;
// Copies of the settings' ticket messages (Empresa.Mensagem, Mensagem2).
extern QString MensagemTicket;
extern QString MensagemTicket2;
// The company block's lines.
extern QString LinhaEmpresa;
extern QString LinhaEndereco;
extern QString LinhaCNPJ;
extern QString LinhaFone;
extern QString LinhaOperador;

// Puts every variable back to its starting value (tests).
void Reinicia();

// Empty lines that end every printout.
constexpr int kLinhasFinais = 7;
// The separator of the tickets and receipts.
QString Separador38();

// ---------------------------------------------------------------- texts
// The company block, as printed: six centred lines.
QStringList TextoCabecalho(const QString& linhaEmpresa, const QString& linhaEndereco, const QString& linhaCNPJ,
                           const QString& linhaFone, const QString& linhaOperador, const QString& separador);
QString FormaLinhaFone(const QString& fone);
QString FormaLinhaCNPJ(const QString& cnpj);
QString FormaLinhaOperador(const QString& operador);  // cut to 15 characters

// The stay an entry ticket shows.
struct DadosTicket {
  qint64 nTicket = 0;
  QDateTime entrada;
  QString placa;
  QString modelo;
  QString cor;
  QString modalidade;  // "AVULSO", "MENSALISTA", ...
};

// The named lines of an entry ticket. The form with the parking-space line
// has a ticket label with two blanks before the colon and the "Vaga N" line.
struct LinhasTicket {
  QString ticket, vaga, entrada, placa, modelo, cor, tipo;
  bool comVaga = false;
};
LinhasTicket MontaTicket(const DadosTicket& d);
LinhasTicket MontaTicketVaga(const DadosTicket& d, const QString& vaga);

// The whole ticket as printed: centred lines, separators, the second and the
// first ticket message, then the closing empty lines.
QStringList TextoTicket(const LinhasTicket& l, const QString& separador, const QString& mensagem2,
                        const QString& mensagem);

// ---------------------------------------------------------------- routines
// True when the configured receipt printer device exists and can be written.
bool ImpressoraInstalada();

// Prints the company block from the settings and operator records. Failures
// are ignored step by step: a line that cannot be read keeps its last value,
// and when the port cannot be opened nothing is printed.
void ImpCabecalho();

// What the window that asked for a printout shows while it prints: inicio
// once the printer is found, before the lines go out; fim once they are out
// with the company block. After a failure fim does not run, so the window
// stays as inicio left it. The printouts never read a window.
struct Andamento {
  std::function<void()> inicio;
  std::function<void()> fim;
};

// Entry tickets of the stay with the given key (Movto.CodMovto), printed from
// the entry desk: without and with the parking-space line. Without a printer
// they show "Não existe impressora instalada" and change nothing.
void Impticket(qint64 codMovto, const Andamento& andamento = {});
void ImpTicketVaga(qint64 codMovto, const Andamento& andamento = {});

// ---------------------------------------------------------------- agreement, cash and yard lists
// These printouts take what they print as values: the calling window passes
// the texts of its boxes as it shows them. Each sends its lines, closes the
// port and prints the company block. A failure while printing writes the
// error log (origin "Erro de impressão no modulo " + the routine's name) and
// shows "Erro de impressão, verifique a impressora..." (title "Atenção!");
// the rest of the printout and the company block are then not printed.
// While another printout holds the port a new one is not started: the
// agreement exit receipt and the cash receipts, which follow a booking, then
// fail as above; the other printouts ignore the request.

// Agreement exit receipt. Fields are the texts of the boxes as shown:
// empresa, periodo, tempo, excede and pagar from the agreement exit window
// (txtEmpresa, txtPeriodo, txtTempo, txtExcede, txtPagar); ticket, placa,
// modelo, entrada and saida from the exit desk (txtTick, txtPlaca, txtModelo,
// txtHoraEntrada, txtHoraSaida).
struct DadosSaidaConvenio {
  QString empresa;  // printed cut to its first 25 characters
  QString ticket;
  QString placa;
  QString modelo;
  QString entrada;
  QString saida;    // the exit moment the stay was measured, priced and stored to
  QString periodo;  // the allowance, "HH:MM"
  QString tempo;    // the length of the stay
  QString excede;   // the time beyond the allowance
  QString pagar;    // the amount to pay
};
// The lines of the receipt: "SAIDA CONVENIO", the ten lines at column 2, the
// message, the closing empty lines. The exit printed is the one the stay was
// priced and stored to, not the moment of printing: the two differ when the
// window sat open before its confirmation.
QStringList TextoSaidaConvenio(const DadosSaidaConvenio& d, const QString& mensagem);
// Printer check ("Não existe impressora instalada"), then the receipt with
// the settings' ticket message and the company block. Changes no window.
void ImpSaidaConvenio(const DadosSaidaConvenio& d);

// Withdrawal and supply receipts: title, date and time of printing, the
// amount exactly as the window's amount box shows it (txtValor), signature
// line ("SUPERVISOR" on the withdrawal, "OPERADOR" on the supply). No
// printer check: a missing printer shows as a printing failure.
QStringList TextoRetirada(const QDateTime& momento, const QString& valor);
QStringList TextoSuprimento(const QDateTime& momento, const QString& valor);
void ImpRetirada(const QString& valor);
void ImpSuprimento(const QString& valor);

// Partner statement of the settlement window frmBaixaConv.
struct LinhaConvenio {
  QString ticket;  // GridConv column 0
  QString placa;   // column 1
  QString modelo;  // column 2, printed cut to its first 10 characters
};
struct DadosConvenio {
  QString empresa;  // txtEmpresa, printed cut to its first 35 characters
  QString vencto;   // txtVencto as shown
  QString total;    // txtTotal as shown (the statement adds nothing up)
  // Every grid row after the headings, in grid order, the grid's closing
  // empty row included (it prints as a line of blanks).
  std::vector<LinhaConvenio> linhas;
};
QStringList TextoConvenio(const DadosConvenio& d, const QDate& hoje, const QString& mensagem);
// Printer check, then the statement and the company block. Changes no window.
void ImpConvenio(const DadosConvenio& d);

// Lists of the vehicles in the yard, oldest entry first: casual customers
// (Modalidade "AVULSO") and monthly customers ("MENSALISTA"). Each sets
// Separador to 38 dashes. After the rows it calls the hook below, which the
// query screen sets to hide its print button (cmdImprime); the hook is not
// called when the list fails on the way.
struct VeiculoPatio {
  QDateTime entrada;
  QString placa;
  QString modelo;
  QString cor;
};
QStringList TextoAvulsosPatio(const std::vector<VeiculoPatio>& veiculos);
QStringList TextoMensalistasPatio(const std::vector<VeiculoPatio>& veiculos);
void ImpAvulsosPatio();
void ImpMensalistasPatio();
// Hides the query screen's print button; does nothing until set. The query
// screen sets it while it is open (capture the window through a QPointer)
// and may set it back to nothing when it closes.
void DefineEscondeImprimePatio(std::function<void()> gancho);
}  // namespace ModImp
