#pragma once
// The printing module: the printouts of the 40-column receipt printer, the
// printer check and the company block printed after each printout.
//
// The text of each printout is built by a plain function that takes values
// and returns the lines; the routines that read windows and tables and send
// the lines to the printer (PortaImpressora) are separate.
#include <QDateTime>
#include <QString>
#include <QStringList>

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

// Entry tickets of the stay with the given key (Movto.CodMovto), printed from
// the entry desk: without and with the parking-space line. Without a printer
// they show "Não existe impressora instalada" and change nothing.
void Impticket(qint64 codMovto);
void ImpTicketVaga(qint64 codMovto);
}  // namespace ModImp
