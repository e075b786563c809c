// The agreement exit receipt, the withdrawal and supply receipts, the partner
// statement and the two yard lists on the receipt printer.
#include <QPointer>
#include <stdexcept>

#include "Banco.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "Datas.h"
#include "GravaErros.h"
#include "ModImp.h"
#include "PortaImpressora.h"
#include "Relogio.h"

namespace ModImp {
namespace {
using LinhaImpressa::Centrado;
using LinhaImpressa::CentradoTab;
using LinhaImpressa::Colunas;
using LinhaImpressa::Tracos;

// A function-local static, set by DefineEscondeImprimePatio. ImprimePatio calls it after the last
// vehicle and before the closing lines.
std::function<void()>& GanchoEscondeImprime() {
  static std::function<void()> g;
  return g;
}

// Appends kLinhasFinais empty lines, the feed that ends each receipt built in this file.
void FeixeFinal(QStringList& l) {
  for (int i = 0; i < kLinhasFinais; ++i) l << QString();
}

// Date and time of day as the receipts print them: "14/12/2026 10:00:00".
QString DataHora(const QDateTime& m) { return Datas::DataCurta(m.date()) + QLatin1Char(' ') + Datas::HoraLonga(m.time()); }

// A NULL result becomes an empty string, so the message prints as an empty centred line.
QString MensagemEmpresa() {
  const QVariant v = Conexao.Valor(QStringLiteral("Select Mensagem From Empresa"));
  return v.isNull() ? QString() : v.toString();
}

// Sends the lines and closes the port; throws on any failure.
void Envia(const QStringList& linhas) {
  // Open, write, close, in that order. A failed Abre or Fecha throws with the port's error text,
  // so the caller's catch logs it.
  PortaImpressora porta;
  if (!porta.Abre()) throw std::runtime_error(porta.Erro().toStdString());
  porta.Escreve(linhas);
  if (!porta.Fecha()) throw std::runtime_error(porta.Erro().toStdString());
}

// The log origin carries the routine's name, while the operator always sees the same message.
void FalhaImpressao(const QString& rotina) {
  GravaErros::TrataErro(QStringLiteral("Erro de impressão no modulo ") + rotina,
                        QStringLiteral("Erro de impressão, verifique a impressora..."), QStringLiteral("Atenção!"));
}

// Shows the message and returns false when no printer is installed; the callers then return
// without logging anything.
bool ConfereImpressora() {
  if (ImpressoraInstalada()) return true;
  MsgBox(QStringLiteral("Não existe impressora instalada"), Icone::Informacao, QStringLiteral("Atenção"));
  return false;
}

// Builds the title, the DATA/VALOR headings at columns 1 and 32, and the date with the value. Four
// empty lines follow as signing space, then a 30-underscore line at column 5, the signer's label
// and the closing feed. The value prints exactly as passed.
QStringList TextoCaixa(const QString& titulo, const QString& assinatura, const QDateTime& momento,
                       const QString& valor) {
  const QString separador = Tracos(40);
  QStringList l;
  l << CentradoTab(titulo) << CentradoTab(separador) << Colunas({{1, QStringLiteral("DATA")}, {32, QStringLiteral("VALOR")}})
    << CentradoTab(separador) << Colunas({{1, DataHora(momento)}, {32, valor}});
  for (int i = 0; i < 4; ++i) l << QString();
  l << Colunas({{5, QString(30, QLatin1Char('_'))}}) << CentradoTab(assinatura);
  FeixeFinal(l);
  return l;
}

// The cash receipts and the agreement exit receipt follow a booking: while
// another printout holds the port they fail as any printing failure does
// (logged and shown), so the operator learns the receipt was not printed.
void ImprimeCaixa(const QString& rotina, const QStringList& linhas) {
  try {
    Envia(linhas);
  } catch (...) {
    FalhaImpressao(rotina);
    return;
  }
  // The company block is printed only after the receipt itself went out; a failure returns before
  // it.
  ImpCabecalho();
}

// Five lines per vehicle: four labelled lines at column 5, then a centred 38-column separator.
QStringList LinhasVeiculo(const VeiculoPatio& v) {
  QStringList l;
  l << Colunas({{5, QStringLiteral("ENTRADA : ") + DataHora(v.entrada)}})
    << Colunas({{5, QStringLiteral("PLACA   : ") + v.placa}}) << Colunas({{5, QStringLiteral("MODELO  : ") + v.modelo}})
    << Colunas({{5, QStringLiteral("COR     : ") + v.cor}}) << Centrado(Separador38());
  return l;
}

// Monthly payers' title at column 10, casual customers' title at column 12, each followed by an
// empty line.
QStringList TituloPatio(bool mensalistas) {
  QStringList l;
  if (mensalistas)
    l << Colunas({{10, QStringLiteral("LISTA MENSALISTAS PATIO")}});
  else
    l << Colunas({{12, QStringLiteral("LISTA AVULSOS PATIO")}});
  l << QString();
  return l;
}

// Builds the same lines ImprimePatio sends, as one list, for the vehicles given.
QStringList TextoPatio(bool mensalistas, const std::vector<VeiculoPatio>& veiculos) {
  QStringList l = TituloPatio(mensalistas);
  for (const VeiculoPatio& v : veiculos) l << LinhasVeiculo(v);
  FeixeFinal(l);
  return l;
}

// Unlike Envia, this writes each vehicle while its row is read, with CedeSeDevido between rows.
// The port stays open while the window system runs, and the Ocupada check keeps a second list from
// starting meanwhile.
void ImprimePatio(bool mensalistas) {
  const QString rotina = mensalistas ? QStringLiteral("ImpMensalistasPatio") : QStringLiteral("ImpAvulsosPatio");
  if (!ConfereImpressora()) return;
  if (PortaImpressora::Ocupada()) return;  // a list is still being printed
  PortaImpressora porta;
  try {
    // Sets the shared separator before the query, so it holds the 38-column value even when the
    // list then fails.
    Separador = Separador38();
    Recordset rs;
    // Vehicles of the chosen payment type whose ControleSaida is false, in order of DataMov and
    // then CodMovto.
    rs.Open(QStringLiteral("Select Entrada, Placa, Modelo, Cor From Movto Where Modalidade = ? And ControleSaida = ? "
                           "Order By DataMov, CodMovto"),
            Conexao, {mensalistas ? QStringLiteral("MENSALISTA") : QStringLiteral("AVULSO"), false});
    // The port is opened only after the query succeeded, so a failed query never opens it.
    if (!porta.Abre()) throw std::runtime_error(porta.Erro().toStdString());
    porta.Escreve(TituloPatio(mensalistas));
    for (; !rs.Eof(); rs.MoveNext()) {
      CedeSeDevido();
      const VeiculoPatio v{rs.Fields("Entrada").DataHora(), rs.Fields("Placa").Texto(), rs.Fields("Modelo").Texto(),
                           rs.Fields("Cor").Texto()};
      porta.Escreve(LinhasVeiculo(v));
    }
    if (GanchoEscondeImprime()) GanchoEscondeImprime()();
    // Writes the closing empty lines straight to the port; a false return means the port failed.
    if (!porta.LinhasVazias(kLinhasFinais)) throw std::runtime_error(porta.Erro().toStdString());
    if (!porta.Fecha()) throw std::runtime_error(porta.Erro().toStdString());
  } catch (...) {
    FalhaImpressao(rotina);
    porta.Fecha();
    return;
  }
  ImpCabecalho();
}
}  // namespace

// ---------------------------------------------------------------- agreement exit

QStringList TextoSaidaConvenio(const DadosSaidaConvenio& d, const QString& mensagem) {
  const QString separador = Centrado(Separador38());
  QStringList l;
  l << Centrado(QStringLiteral("SAIDA CONVENIO")) << separador;
  // Only the company name is cut, to 25 characters; every other field prints as the caller
  // formatted it.
  const QString textos[] = {QStringLiteral("Empresa : ") + d.empresa.left(25),
                            QStringLiteral("Ticket : ") + d.ticket,
                            QStringLiteral("Placa : ") + d.placa,
                            QStringLiteral("Modelo : ") + d.modelo,
                            QStringLiteral("Entrada : ") + d.entrada,
                            QStringLiteral("Saida : ") + d.saida,
                            QStringLiteral("Concedido : ") + d.periodo,
                            QStringLiteral("Permanencia : ") + d.tempo,
                            QStringLiteral("Excedente : ") + d.excede,
                            QStringLiteral("Total : ") + d.pagar};
  for (const QString& t : textos) l << Colunas({{2, t}});
  l << separador << Centrado(mensagem) << separador;
  FeixeFinal(l);
  return l;
}

void ImpSaidaConvenio(const DadosSaidaConvenio& d) {
  if (!ConfereImpressora()) return;
  try {
    // MensagemEmpresa runs inside the try, so a failed query is reported as a print failure too.
    Envia(TextoSaidaConvenio(d, MensagemEmpresa()));
  } catch (...) {
    FalhaImpressao(QStringLiteral("ImpSaidaConvenio"));
    return;
  }
  ImpCabecalho();
}

// ---------------------------------------------------------------- withdrawal and supply

QStringList TextoRetirada(const QDateTime& momento, const QString& valor) {
  // A withdrawal is signed by the supervisor; a supply, below, is signed by the operator.
  return TextoCaixa(QStringLiteral("RETIRADA"), QStringLiteral("SUPERVISOR"), momento, valor);
}
QStringList TextoSuprimento(const QDateTime& momento, const QString& valor) {
  return TextoCaixa(QStringLiteral("SUPRIMENTO"), QStringLiteral("OPERADOR"), momento, valor);
}
// The time printed is the moment the routine is called, from Relogio::Agora.
void ImpRetirada(const QString& valor) { ImprimeCaixa(QStringLiteral("ImpRetirada"), TextoRetirada(Relogio::Agora(), valor)); }
void ImpSuprimento(const QString& valor) {
  ImprimeCaixa(QStringLiteral("ImpSuprimento"), TextoSuprimento(Relogio::Agora(), valor));
}

// ---------------------------------------------------------------- partner statement

QStringList TextoConvenio(const DadosConvenio& d, const QDate& hoje, const QString& mensagem) {
  const QString separador = Centrado(Tracos(40));
  QStringList l;
  // The company name is cut to 35 characters; the due date and total print as given.
  l << separador << Centrado(QStringLiteral("MOVIMENTO CONVENIO")) << separador << Centrado(d.empresa.left(35))
    << Centrado(QStringLiteral("Hoje ") + hoje.toString(QStringLiteral("dd/MM/yyyy")))
    << Centrado(QStringLiteral("Vencto    : ") + d.vencto) << Centrado(QStringLiteral("Total     : ") + d.total)
    << separador;
  l << Colunas({{5, QStringLiteral("TICKET")}, {15, QStringLiteral("PLACA")}, {28, QStringLiteral("MODELO")}})
    << QString();
  // Rows keep the order of d.linhas, and each model is cut to 10 characters.
  for (const LinhaConvenio& r : d.linhas) l << Colunas({{5, r.ticket}, {15, r.placa}, {28, r.modelo.left(10)}});
  l << Centrado(QStringLiteral("-------FIM-------")) << separador << Centrado(mensagem) << separador;
  FeixeFinal(l);
  return l;
}

void ImpConvenio(const DadosConvenio& d) {
  if (!ConfereImpressora()) return;
  // A busy port makes the statement return with no message and no log entry.
  if (PortaImpressora::Ocupada()) return;
  try {
    Envia(TextoConvenio(d, Relogio::Hoje(), MensagemEmpresa()));
  } catch (...) {
    FalhaImpressao(QStringLiteral("ImpConvenio"));
    return;
  }
  ImpCabecalho();
}

// ---------------------------------------------------------------- yard lists

QStringList TextoAvulsosPatio(const std::vector<VeiculoPatio>& veiculos) {
  return TextoPatio(false, veiculos);
}
QStringList TextoMensalistasPatio(const std::vector<VeiculoPatio>& veiculos) {
  return TextoPatio(true, veiculos);
}
void ImpAvulsosPatio() { ImprimePatio(false); }
void ImpMensalistasPatio() { ImprimePatio(true); }
// Replaces any earlier hook; an empty function turns it off, since ImprimePatio tests it before
// calling.
void DefineEscondeImprimePatio(std::function<void()> gancho) { GanchoEscondeImprime() = std::move(gancho); }
}  // namespace ModImp
