/*
 * Builds fixed-column text reports and writes each one to a file in Config::PastaArquivos(): the
 * monthly customers paid or unpaid, and four month reports for cash periods, expenses, services
 * and monthly payments. Each entry point takes today's date once, reads the company name and the
 * rows through Conexao, and turns them into lines with Cabecalho, Colunas and Rodape. It opens the
 * file only after all of that. The month reports take their month number from MesRelatorio and
 * match it in any year. Failures to read the company row, open the file or close it raise
 * std::runtime_error.
 */
#include "ModRelTexto.h"

#include <QDir>
#include <stdexcept>

#include "ArquivoTexto.h"
#include "Banco.h"
#include "CondicaoMes.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Datas.h"
#include "PortaImpressora.h"
#include "Relogio.h"

namespace ModRelTexto {
namespace {
using LinhaImpressa::Colunas;

// Where the fixed lines of a report stand.
struct Posicoes {
  // These are the positions given to Colunas for the company, emission-date, title and total
  // lines.
  int empresa, data, titulo, total;
};

// Lines 1 to 8 of every report: company, emission date, title, headings,
// each followed by an empty line (two after the headings when asked).
QStringList Cabecalho(const Posicoes& p, const QString& empresa, const QDate& hoje, const QString& titulo,
                      const QStringList& titulos, bool linhaExtra) {
  QStringList l;
  l << Colunas({{p.empresa, empresa}}) << QString();
  // The emission date is printed as dd/MM/yyyy after the fixed prefix.
  l << Colunas({{p.data, QStringLiteral("EMISSÃO : ") + hoje.toString(QStringLiteral("dd/MM/yyyy"))}}) << QString();
  l << Colunas({{p.titulo, titulo}}) << QString();
  l << titulos << QString();
  // Only the cash and expense reports ask for this second blank line.
  if (linhaExtra) l << QString();
  return l;
}

// The empty line and the total line that end every report.
QStringList Rodape(const Posicoes& p, Moeda total) {
  // The total uses Moeda::FormatoMoeda, the same form as the amounts in the rows.
  return QStringList{QString()} + Colunas({{p.total, QStringLiteral("Total : ") + total.FormatoMoeda()}});
}

// The month number is appended unpadded, so month 3 gives "MOVIMENTO DO CAIXA DO MES 3".
QString Titulo(const char* texto, int m) { return QString::fromUtf8(texto) + QString::number(m); }

QString Pasta(const QString& nome) { return QDir(Config::PastaArquivos()).filePath(nome); }

std::optional<qint64> NumeroDe(const Campo& c) {
  // A NULL column becomes an empty optional. Numero and Dinheiro print it as an empty field, and
  // the totals count it as zero.
  if (c.Nulo()) return std::nullopt;
  return c.Inteiro();
}
std::optional<Moeda> DinheiroDe(const Campo& c) {
  if (c.Nulo()) return std::nullopt;
  return c.Dinheiro();
}

// Month number of a stored date-time column, compared as a whole number, so
// that month 1 never matches 10, 11 or 12; an empty date matches no month.
QString NoMes(const char* coluna) {
  // For column Fechamento and month 3, strftime gives '03', the cast makes it 3, and that equals
  // the bound 3.
  return QStringLiteral("CAST(strftime('%m', %1) AS INTEGER) = ?").arg(QString::fromLatin1(coluna));
}

// Reads every row of a query through a cursor of its own.
template <class Linha, class F>
std::vector<Linha> Le(const QString& sql, const Params& p, F linha) {
  Recordset r;
  r.Open(sql, Conexao, p);
  std::vector<Linha> v;
  // Each row is turned into a record by the given function, in the order the query returns them.
  for (; !r.Eof(); r.MoveNext()) v.push_back(linha(r));
  r.Close();
  return v;
}
}  // namespace

// ------------------------------------------------------------ value forms

int MesRelatorio(const QDate& hoje) { return Datas::MesAnterior(hoje); }

QString Numero(std::optional<qint64> n) {
  if (!n) return {};
  // A non-negative number gets a leading blank where a minus sign would stand, so 42 prints as "
  // 42 " and -42 as "-42 ". An absent number prints empty.
  return (*n < 0 ? QString() : QStringLiteral(" ")) + QString::number(*n) + QLatin1Char(' ');
}

// An invalid date-time prints empty; valid ones go through Datas::DataGeral.
QString DataHora(const QDateTime& momento) { return momento.isValid() ? Datas::DataGeral(momento) : QString(); }

QString Dinheiro(std::optional<Moeda> valor) { return valor ? valor->FormatoMoeda() : QString(); }

// ------------------------------------------------------------ file names

QString NomeListaClientes(bool pagos, const QDate& hoje) {
  // The date is printed as ddMMyy, so runs on different days write to different file names.
  return (pagos ? QStringLiteral("Mensalistas_PagosSim ") : QStringLiteral("Mensalistas_NaoPagos ")) +
         hoje.toString(QStringLiteral("ddMMyy")) + QStringLiteral(".txt");
}
// These names carry no year, so the same month of any year uses the same file name.
QString NomeCaixaMes(int m) { return QStringLiteral("Caixa_Mes_%1.txt").arg(m); }
QString NomeDespesas(int m) { return QStringLiteral("Despesa_Mes_%1.txt").arg(m); }
QString NomeServicos(int m) { return QStringLiteral("Servicos_Mes_%1.txt").arg(m); }
QString NomeMensalistas(int m) { return QStringLiteral("Mensalistas_Mes_%1.txt").arg(m); }

// ------------------------------------------------------------ texts

QStringList TextoListaClientes(bool pagos, const QString& empresa, const QDate& hoje,
                               const std::vector<Cliente>& linhas) {
  // The title starts at 35 for the paid list and at 30 for the unpaid one, whose title is longer.
  const Posicoes p{40, 40, pagos ? 35 : 30, 70};
  const QString titulo = pagos ? QStringLiteral("LISTA DOS MENSALISTAS CANTILUZ EM DIA. ")
                               : QStringLiteral("LISTA DOS MENSALISTAS CANTILUZ A RECEBER");
  QStringList l = Cabecalho(p, empresa, hoje, titulo,
                            Colunas({{5, QStringLiteral("CLIENTE")},
                                     {35, QStringLiteral("FONE")},
                                     {45, QStringLiteral("PLACA")},
                                     {55, QStringLiteral("DATAVENCTO")},
                                     {70, QStringLiteral("PAGO")},
                                     {80, QStringLiteral("VALOR")}}),
                            false);
  Moeda total;
  for (const Cliente& c : linhas) {
    // Names are cut to 30 characters, the distance from position 5 to the FONE column at 35.
    l << Colunas({{5, c.nome.left(30)},
                  {35, c.fone},
                  {45, c.placa},
                  {55, DataHora(c.vencto)},
                  {70, c.pago},
                  {80, Dinheiro(c.valor)}});
    // A row with no value still prints, with an empty VALOR field, and adds zero to the total.
    total += c.valor.value_or(Moeda());
  }
  return l + Rodape(p, total);
}

QStringList TextoCaixaMes(const QString& empresa, const QDate& hoje, int m, const std::vector<PeriodoCaixa>& linhas) {
  const Posicoes p{30, 30, 30, 65};
  QStringList l = Cabecalho(p, empresa, hoje, Titulo("MOVIMENTO DO CAIXA DO MES ", m),
                            Colunas({{5, QStringLiteral("OPERADOR")},
                                     {25, QStringLiteral("ABERTURA")},
                                     {50, QStringLiteral("FECHAMENTO")},
                                     {75, QStringLiteral("MOVIMENTO")}}),
                            true);
  Moeda total;
  for (const PeriodoCaixa& c : linhas) {
    // Operator names are cut to 20 characters, the gap from position 5 to the ABERTURA column at
    // 25.
    l << Colunas({{5, c.operador.left(20)},
                  {25, DataHora(c.abertura)},
                  {50, DataHora(c.fechamento)},
                  {75, Dinheiro(c.movto)}});
    total += c.movto.value_or(Moeda());
  }
  return l + Rodape(p, total);
}

QStringList TextoDespesas(const QString& empresa, const QDate& hoje, int m, const std::vector<Despesa>& linhas) {
  const Posicoes p{30, 35, 30, 60};
  QStringList l = Cabecalho(p, empresa, hoje, Titulo("RELAÇÃO DAS DESPESAS DO MES ", m),
                            Colunas({{5, QStringLiteral("CODIGO")},
                                     {25, QStringLiteral("DATA")},
                                     {40, QStringLiteral("DESCRIÇÃO")},
                                     {70, QStringLiteral("VALOR")}}),
                            true);
  Moeda total;
  for (const Despesa& d : linhas) {
    // Expenses print the date alone as dd/MM/yyyy, while the other reports print date-times
    // through DataHora.
    const QString data = d.data.isValid() ? d.data.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    l << Colunas({{5, Numero(d.codigo)}, {25, data}, {40, d.desc}, {70, Dinheiro(d.valor)}});
    total += d.valor.value_or(Moeda());
  }
  return l + Rodape(p, total);
}

QStringList TextoServicos(const QString& empresa, const QDate& hoje, int m, const std::vector<ItemServico>& linhas) {
  const Posicoes p{40, 40, 35, 65};
  QStringList l = Cabecalho(p, empresa, hoje, Titulo("MOVIMENTO DE SERVIÇOS DO MES ", m),
                            Colunas({{1, QStringLiteral("DATA")},
                                     {12, QStringLiteral("TICKET")},
                                     {20, QStringLiteral("PEDIDO")},
                                     {30, QStringLiteral("PLACA")},
                                     {40, QStringLiteral("COD.")},
                                     {50, QStringLiteral("SERVIÇOS")},
                                     {75, QStringLiteral("VALOR")}}),
                            false);
  Moeda total;
  for (const ItemServico& s : linhas) {
    l << Colunas({{1, DataHora(s.data)},
                  {12, Numero(s.ticket)},
                  {20, Numero(s.pedido)},
                  {30, s.placa},
                  {40, Numero(s.idServ)},
                  {50, s.servico},
                  {75, Dinheiro(s.valor)}});
    total += s.valor.value_or(Moeda());
  }
  return l + Rodape(p, total);
}

QStringList TextoMensalistas(const QString& empresa, const QDate& hoje, int m,
                             const std::vector<PagamentoMensal>& linhas) {
  const Posicoes p{40, 40, 35, 70};
  QStringList l = Cabecalho(p, empresa, hoje, Titulo("MOVIMENTO DE MENSALISTAS DO MES ", m),
                            Colunas({{1, QStringLiteral("DATA")},
                                     {12, QStringLiteral("COD")},
                                     {20, QStringLiteral("NOME")},
                                     {40, QStringLiteral("PLACA")},
                                     {50, QStringLiteral("MENSAL")},
                                     {65, QStringLiteral("SERVIÇOS")},
                                     {80, QStringLiteral("VALOR")}}),
                            false);
  Moeda total;
  for (const PagamentoMensal& h : linhas) {
    // Names are cut to 18 characters, leaving two blanks before the PLACA column at 40.
    l << Colunas({{1, DataHora(h.data)},
                  {12, Numero(h.codMens)},
                  {20, h.nome.left(18)},
                  {40, h.placa},
                  {50, Dinheiro(h.mensal)},
                  {65, Dinheiro(h.servicos)},
                  {80, Dinheiro(h.valor)}});
    // The total adds only Valor, not the MENSAL or SERVIÇOS amounts printed beside it.
    total += h.valor.value_or(Moeda());
  }
  return l + Rodape(p, total);
}

// ------------------------------------------------------------ reading

std::vector<Cliente> LeClientes(bool pagos) {
  // Pago is compared with the literal SIM or NÃO, so a row holding any other text appears in
  // neither list.
  return Le<Cliente>(
      QStringLiteral("Select Nome, Fone, Placa, DataVencto, Pago, ValorMens From Mensalidades Where Pago = ?"),
      {pagos ? QStringLiteral("SIM") : QStringLiteral("NÃO")}, [](Recordset& r) {
        return Cliente{r[0].Texto(), r[1].Texto(), r[2].Texto(), r[3].DataHora(), r[4].Texto(), DinheiroDe(r[5])};
      });
}

std::vector<PeriodoCaixa> LeCaixaMes(int m) {
  // Periods are chosen by the month of Fechamento but listed by Abertura. A period with a NULL
  // Fechamento matches no month and never appears.
  return Le<PeriodoCaixa>(QStringLiteral("Select Operador, Abertura, Fechamento, Movto From MovCaixa Where ") +
                              NoMes("Fechamento") + QStringLiteral(" Order By Abertura"),
                          {m}, [](Recordset& r) {
                            return PeriodoCaixa{r[0].Texto(), r[1].DataHora(), r[2].DataHora(), DinheiroDe(r[3])};
                          });
}

std::vector<Despesa> LeDespesas(int m) {
  // Desc is quoted because DESC is an SQL keyword.
  return Le<Despesa>(QStringLiteral("Select Codigo, DataMov, \"Desc\", Valor From Despesa Where ") + NoMes("DataMov") +
                         QStringLiteral(" Order By DataMov"),
                     {m}, [](Recordset& r) {
                       return Despesa{NumeroDe(r[0]), r[1].DataHora(), r[2].Texto(), DinheiroDe(r[3])};
                     });
}

// The service history is large: its date index finds the month of each year.
std::vector<ItemServico> LeServicos(int m) {
  // The SQL text from CondicaoMes::Faixas defines faixas, CondicaoMes::Juncao joins it with
  // HistServicos, and CondicaoMes::Valores(m) supplies the parameters, so the three must agree.
  // Rows come by plate and then by rowid.
  return Le<ItemServico>(
      CondicaoMes::Faixas() +
          QStringLiteral("Select h.DataMov, h.NTicket, h.Pedido, h.Placa, h.IdServ, h.Servico, h.Valor From faixas "
                         "Join HistServicos h On ") +
          CondicaoMes::Juncao(QStringLiteral("h.DataMov")) + QStringLiteral(" Order By h.Placa, h.rowid"),
      CondicaoMes::Valores(m), [](Recordset& r) {
        return ItemServico{r[0].DataHora(), NumeroDe(r[1]), NumeroDe(r[2]), r[3].Texto(),
                           NumeroDe(r[4]),  r[5].Texto(),   DinheiroDe(r[6])};
      });
}

std::vector<PagamentoMensal> LeMensalistas(int m) {
  // Ordering by plate and then rowid keeps each plate's payments of the month together.
  return Le<PagamentoMensal>(
      QStringLiteral("Select DataMov, CodMens, Mensalista, Placa, Mensalidade, Servicos, Valor From HistMensalistas "
                     "Where ") +
          NoMes("DataMov") + QStringLiteral(" Order By Placa, rowid"),
      {m}, [](Recordset& r) {
        return PagamentoMensal{r[0].DataHora(), NumeroDe(r[1]),   r[2].Texto(),    r[3].Texto(),
                               DinheiroDe(r[4]), DinheiroDe(r[5]), DinheiroDe(r[6])};
      });
}

QString NomeEmpresa() {
  Recordset r;
  r.Open(QStringLiteral("Select Nome From Empresa"), Conexao);
  // Only the first Empresa row is read. An empty table raises std::runtime_error before any report
  // file is opened.
  if (r.Eof()) throw std::runtime_error("Não existe registro de configuração (Empresa)");
  return r[0].Texto();
}

// ------------------------------------------------------------ writers

void GravaArquivo(const QString& caminho, const QStringList& linhas) {
  ArquivoTexto a;
  // Every report opens its file in ArquivoTexto::Modo::Novo. A failed open or close becomes
  // std::runtime_error naming the path.
  if (!a.Abre(caminho, ArquivoTexto::Modo::Novo))
    throw std::runtime_error("Não foi possível abrir o arquivo " + caminho.toStdString());
  for (const QString& l : linhas) a.Linha(l);
  if (!a.Fecha()) throw std::runtime_error("Não foi possível gravar o arquivo " + caminho.toStdString());
}

// The settings row and the rows are read before the file is opened, so a
// report that cannot read them leaves any earlier file of its name as it was.
void ListaClienteSim() {
  const QDate hoje = Relogio::Hoje();
  const QString empresa = NomeEmpresa();
  GravaArquivo(Pasta(NomeListaClientes(true, hoje)), TextoListaClientes(true, empresa, hoje, LeClientes(true)));
}
void ListaClienteNao() {
  const QDate hoje = Relogio::Hoje();
  const QString empresa = NomeEmpresa();
  GravaArquivo(Pasta(NomeListaClientes(false, hoje)), TextoListaClientes(false, empresa, hoje, LeClientes(false)));
}
void MovCaixaMes() {
  // Today is read once and used both for the emission date and for the month, so the two cannot
  // come from different days.
  const QDate hoje = Relogio::Hoje();
  const int m = MesRelatorio(hoje);
  const QString empresa = NomeEmpresa();
  GravaArquivo(Pasta(NomeCaixaMes(m)), TextoCaixaMes(empresa, hoje, m, LeCaixaMes(m)));
}
void RelDespesas() {
  const QDate hoje = Relogio::Hoje();
  const int m = MesRelatorio(hoje);
  const QString empresa = NomeEmpresa();
  GravaArquivo(Pasta(NomeDespesas(m)), TextoDespesas(empresa, hoje, m, LeDespesas(m)));
}
void RelServicos() {
  const QDate hoje = Relogio::Hoje();
  const int m = MesRelatorio(hoje);
  const QString empresa = NomeEmpresa();
  GravaArquivo(Pasta(NomeServicos(m)), TextoServicos(empresa, hoje, m, LeServicos(m)));
}
void RelMensalistas() {
  const QDate hoje = Relogio::Hoje();
  const int m = MesRelatorio(hoje);
  const QString empresa = NomeEmpresa();
  GravaArquivo(Pasta(NomeMensalistas(m)), TextoMensalistas(empresa, hoje, m, LeMensalistas(m)));
}
}  // namespace ModRelTexto
