/*
 * Builds the entry ticket and the company block, and prints them on the receipt printer. The text
 * builders turn values into centred lines. ImprimeTicket reads the ticket messages and the stay
 * from the database, copies the ticket lines into the namespace's globals and writes the ticket
 * through a PortaImpressora. Then it calls ImpCabecalho, which rereads the company and operator
 * rows and prints the block ending in the current Separador. The globals keep their values between
 * printouts until something sets them again or Reinicia clears them.
 */
#include "ModImp.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "Banco.h"
#include "Caixas.h"
#include "Config.h"
#include "ConectaADO.h"
#include "Datas.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "PortaImpressora.h"

namespace ModImp {
QString LinhaTicket, LinhaEntrada, LinhaSaida, LinhaTipo, LinhaPlaca, LinhaModelo, LinhaCor, LinhaPermanencia,
    LinhaValor, LinhaServicos, LinhaTotal, LinhaRecebido, LinhaDesconto, LinhaTroco;
QString Separador;
QString MensagemTicket, MensagemTicket2;
QString LinhaEmpresa, LinhaEndereco, LinhaCNPJ, LinhaFone, LinhaOperador;

void Reinicia() {
  // The list covers all 22 globals defined in this namespace; a new one must be added here as
  // well.
  for (QString* v : {&LinhaTicket, &LinhaEntrada, &LinhaSaida, &LinhaTipo, &LinhaPlaca, &LinhaModelo, &LinhaCor,
                     &LinhaPermanencia, &LinhaValor, &LinhaServicos, &LinhaTotal, &LinhaRecebido, &LinhaDesconto,
                     &LinhaTroco, &Separador, &MensagemTicket, &MensagemTicket2, &LinhaEmpresa, &LinhaEndereco,
                     &LinhaCNPJ, &LinhaFone, &LinhaOperador})
    v->clear();
}

QString Separador38() { return LinhaImpressa::Tracos(38); }

// ---------------------------------------------------------------- texts

QStringList TextoCabecalho(const QString& linhaEmpresa, const QString& linhaEndereco, const QString& linhaCNPJ,
                           const QString& linhaFone, const QString& linhaOperador, const QString& separador) {
  QStringList l;
  for (const QString* t : {&linhaEmpresa, &linhaEndereco, &linhaCNPJ, &linhaFone, &linhaOperador, &separador})
    l << LinhaImpressa::Centrado(*t);
  return l;
}
QString FormaLinhaFone(const QString& fone) { return QStringLiteral("Fone: ") + fone; }
QString FormaLinhaCNPJ(const QString& cnpj) { return QStringLiteral("CNPJ : ") + cnpj; }
// An operator name of 20 characters loses its last 5.
QString FormaLinhaOperador(const QString& operador) { return QStringLiteral("Operador : ") + operador.left(15); }

namespace {
// Lines that both ticket forms share. The entry moment is formatted by Datas::DataGeral.
LinhasTicket LinhasComuns(const DadosTicket& d) {
  LinhasTicket l;
  l.entrada = QStringLiteral("Entrada : ") + Datas::DataGeral(d.entrada);
  l.placa = QStringLiteral("Placa       : ") + d.placa;
  l.modelo = QStringLiteral("Modelo      : ") + d.modelo;
  l.cor = QStringLiteral("Cor        : ") + d.cor;
  l.tipo = QStringLiteral("Tipo        : ") + d.modalidade;
  return l;
}
}  // namespace

LinhasTicket MontaTicket(const DadosTicket& d) {
  LinhasTicket l = LinhasComuns(d);
  l.ticket = QStringLiteral("Nro Ticket : ") + QString::number(d.nTicket);
  return l;
}

LinhasTicket MontaTicketVaga(const DadosTicket& d, const QString& vaga) {
  LinhasTicket l = LinhasComuns(d);
  // Unlike MontaTicket, the label has two blanks before the colon, to line up with the "Vaga N"
  // line.
  l.ticket = QStringLiteral("Nro Ticket  : ") + QString::number(d.nTicket);
  l.vaga = QStringLiteral("Vaga N      : ") + vaga;
  l.comVaga = true;
  return l;
}

QStringList TextoTicket(const LinhasTicket& l, const QString& separador, const QString& mensagem2,
                        const QString& mensagem) {
  QStringList textos;
  textos << l.ticket;
  // The parking-space line follows the ticket line only in the form with the space.
  if (l.comVaga) textos << l.vaga;
  textos << l.entrada << l.placa << l.modelo << l.cor << l.tipo << separador << mensagem2 << separador << mensagem
         << separador;
  QStringList linhas;
  for (const QString& t : textos) linhas << LinhaImpressa::Centrado(t);
  // The kLinhasFinais empty lines are added after the centring, so they stay empty.
  for (int i = 0; i < kLinhasFinais; ++i) linhas << QString();
  return linhas;
}

// ---------------------------------------------------------------- routines

bool ImpressoraInstalada() {
  const QString dispositivo = Config::DispositivoImpressora();
  // An empty device setting counts as no printer without touching the file system.
  if (dispositivo.isEmpty()) return false;
  const QFileInfo info(dispositivo);
  // A path that exists but names a directory also counts as no printer.
  if (!info.exists() || info.isDir()) return false;
  // POSIX access with W_OK returns 0 only when this process may write the device.
  return ::access(QFile::encodeName(dispositivo).constData(), W_OK) == 0;
}

void ImpCabecalho() {
  // Fresh reads of the one settings row and the one operator row, so a change
  // made by another window shows at once. Each line that cannot be read keeps
  // what it held.
  try {
    Recordset rs;
    rs.Open("Select Nome, Endereco, Fone, CNPJ From Empresa", Conexao);
    // With no Empresa row, all four lines keep their previous values.
    if (!rs.Eof()) {
      try { LinhaEmpresa = rs.Fields("Nome").Texto(); } catch (...) {}
      try { LinhaEndereco = rs.Fields("Endereco").Texto(); } catch (...) {}
      try { LinhaFone = FormaLinhaFone(rs.Fields("Fone").Texto()); } catch (...) {}
      try { LinhaCNPJ = FormaLinhaCNPJ(rs.Fields("CNPJ").Texto()); } catch (...) {}
    }
  } catch (...) {
  }
  try {
    Recordset rs;
    rs.Open("Select Operador From Operador", Conexao);
    // Only the first row the query returns is used.
    if (!rs.Eof()) LinhaOperador = FormaLinhaOperador(rs.Fields("Operador").Texto());
  } catch (...) {
  }
  PortaImpressora porta;
  // When the port does not open, the block is skipped silently: no message and no log.
  if (!porta.Abre()) return;
  porta.Linhas(TextoCabecalho(LinhaEmpresa, LinhaEndereco, LinhaCNPJ, LinhaFone, LinhaOperador, Separador));
  porta.Fecha();
}

namespace {
// The two ticket messages of the settings record, the second first. A message
// that is empty or was never set prints as an empty line: a missing text in
// the settings is no printer error and must not stop the ticket.
void LeMensagens() {
  Recordset rs;
  rs.Open("Select Mensagem, Mensagem2 From Empresa", Conexao);
  // The throw goes to ImprimeTicket's handler, so a missing settings row stops the ticket and is
  // logged as a printing error.
  if (rs.Eof()) throw std::runtime_error("Registro de configuração (Empresa) não encontrado");
  MensagemTicket2 = rs.Fields("Mensagem2").Texto();
  MensagemTicket = rs.Fields("Mensagem").Texto();
}

struct Estadia {
  DadosTicket dados;
  QString vaga;
};

Estadia LeEstadia(qint64 codMovto) {
  Recordset rs;
  rs.Open("Select NTicket, Entrada, Placa, Modelo, Cor, Modalidade, Vaga From Movto Where CodMovto = ?", Conexao,
          {static_cast<long long>(codMovto)});
  if (rs.Eof()) throw std::runtime_error("A entrada a imprimir não foi encontrada");
  Estadia e;
  e.dados.nTicket = rs.Fields("NTicket").Inteiro();
  e.dados.entrada = rs.Fields("Entrada").DataHora();
  e.dados.placa = rs.Fields("Placa").Texto();
  e.dados.modelo = rs.Fields("Modelo").Texto();
  e.dados.cor = rs.Fields("Cor").Texto();
  e.dados.modalidade = rs.Fields("Modalidade").Texto();
  e.vaga = rs.Fields("Vaga").Texto();
  return e;
}

void AvisaSemImpressora() { MsgBox(QStringLiteral("Não existe impressora instalada"), Icone::Informacao, QStringLiteral("Atenção")); }

void ImprimeTicket(qint64 codMovto, bool comVaga, const Andamento& andamento) {
  // The check comes before inicio runs, so without a printer the window sees neither inicio nor
  // fim.
  if (!ImpressoraInstalada()) {
    AvisaSemImpressora();
    return;
  }
  PortaImpressora porta;
  try {
    if (andamento.inicio) andamento.inicio();
    LeMensagens();
    const Estadia e = LeEstadia(codMovto);
    // comVaga chooses the form; only that form carries the Vaga line and the wider ticket label.
    const LinhasTicket l = comVaga ? MontaTicketVaga(e.dados, e.vaga) : MontaTicket(e.dados);
    LinhaTicket = l.ticket;
    LinhaEntrada = l.entrada;
    LinhaPlaca = l.placa;
    LinhaModelo = l.modelo;
    LinhaCor = l.cor;
    LinhaTipo = l.tipo;
    // Separador is set here because ImpCabecalho ends the company block with this global.
    Separador = Separador38();
    // A port that fails to open is thrown so that it takes the same log-and-message path as a
    // failed read.
    if (!porta.Abre()) throw std::runtime_error(porta.Erro().toStdString());
    porta.Escreve(TextoTicket(l, Separador, MensagemTicket2, MensagemTicket));
    // A failed close also counts as a printing failure, so the company block and fim are skipped.
    if (!porta.Fecha()) throw std::runtime_error(porta.Erro().toStdString());
    // ImpCabecalho opens a port of its own, so it runs only after this one is closed.
    ImpCabecalho();
    if (andamento.fim) andamento.fim();
  } catch (...) {
    // The log origin names the public routine that was called, according to comVaga.
    GravaErros::TrataErro(QStringLiteral("Erro de impressão no modulo ") +
                              (comVaga ? QStringLiteral("ImpTicketVaga") : QStringLiteral("Impticket")),
                          QStringLiteral("Erro de impressão, verifique a impressora..."), QStringLiteral("Atenção!"));
    // Releases the port whichever step failed, so that a later printout can open it.
    porta.Fecha();
  }
}
}  // namespace

// Both entry points differ only in the comVaga flag.
void Impticket(qint64 codMovto, const Andamento& andamento) { ImprimeTicket(codMovto, false, andamento); }
void ImpTicketVaga(qint64 codMovto, const Andamento& andamento) { ImprimeTicket(codMovto, true, andamento); }
}  // namespace ModImp
