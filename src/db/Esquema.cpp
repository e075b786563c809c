/*
 * Keeps the whole table layout in one static list of tables and typed columns and drives
 * everything from it. Cria turns each entry into a CREATE TABLE and adds the fixed index list;
 * Confere reads the file's own column description and compares it with the list; Colunas answers
 * column names by table. Tabelas keeps a separate list of the same twenty names in the same order,
 * so adding a table means changing both lists. GaranteIndices takes each index name out of its
 * statement text and runs the statements only when one of those names is missing.
 */
#include "Esquema.h"

#include <algorithm>
#include <vector>

#include <sqlcipher/sqlite3.h>

#include "Banco.h"

namespace {
// Storage: Yes/No as BOOLEAN 0/1 (false unless written), Currency as CURRENCY
// in ten-thousandths, Date/Time as DATETIME ISO text, Text(n) as VARCHAR(n),
// Long/Integer as INTEGER; a column numbered by the database is the INTEGER
// PRIMARY KEY AUTOINCREMENT. Columns the program never uses keep their place
// with no declared type.
constexpr const char* NUMERADA = "INTEGER PRIMARY KEY AUTOINCREMENT";
constexpr const char* LONG = "INTEGER";
// NOT NULL DEFAULT 0 is what makes an unwritten Yes/No read false. Confere compares only the first
// word, BOOLEAN, so a file whose column lacks the default still passes.
constexpr const char* SIMNAO = "BOOLEAN NOT NULL DEFAULT 0";
constexpr const char* MOEDA = "CURRENCY";
constexpr const char* DATA = "DATETIME";
// An empty type leaves the column untyped. The file then reports an empty declared type and
// Confere expects one, so both sides read "Campo2 ".
constexpr const char* QUALQUER = "";

// tipo is a QString rather than a constant because T builds the VARCHAR types at run time.
struct Col {
  const char* nome;
  QString tipo;
};
// T(15) gives VARCHAR(15). SQLite stores longer text anyway, so the length is part of the declared
// type that Confere checks, not a limit on the data.
QString T(int n) { return QStringLiteral("VARCHAR(%1)").arg(n); }

struct Tab {
  const char* nome;
  std::vector<Col> colunas;
};

// Built once, on the first call, and shared by every function here. Within each table, the column
// order is the order Cria writes and Confere demands, so inserting a column in the middle changes
// the file format.
const std::vector<Tab>& Definicoes() {
  static const std::vector<Tab> t = {
      {"Acesso", {{"CodAcesso", NUMERADA}, {"Usuario", T(15)}, {"Senha", T(128)}, {"TipoAcesso", T(7)}}},
      {"Operador", {{"Operador", T(15)}, {"DataAcesso", DATA}, {"Campo2", QUALQUER}, {"TipoAcesso", T(7)}}},
      {"Empresa",
       {{"Nome", T(35)},
        {"Endereco", T(40)},
        {"Fone", T(9)},
        {"CNPJ", T(30)},
        {"Mensagem", T(35)},
        {"Mensagem2", T(35)},
        {"DiariaNormal", MOEDA},
        {"DiariaMedios", MOEDA},
        {"DiariaPesados", MOEDA},
        {"MeiaHora", MOEDA},
        {"PrimeiraHoraNormal", MOEDA},
        {"HoraAdicionalNormal", MOEDA},
        {"PrimeiraHoraFimSemana", MOEDA},
        {"HoraAdicionalFimSemana", MOEDA},
        {"PrimeiraHoraNoite", MOEDA},
        {"HoraAdicionalNoite", MOEDA},
        {"PrimeiraHoraConvenio", MOEDA},
        {"HoraAdicionalConvenio", MOEDA},
        {"PrimeiraHoraMedios", MOEDA},
        {"HoraAdicionalMedios", MOEDA},
        {"PrimeiraHoraPesados", MOEDA},
        {"HoraAdicionalPesados", MOEDA},
        {"FracaoMeiaHora", SIMNAO},
        {"TarifaDiasNormais", SIMNAO},
        {"TarifaFimSemana", SIMNAO},
        {"TarifaNoite", SIMNAO},
        {"Tolerancia", LONG},
        {"AtivarSom", SIMNAO},
        {"Campo28", QUALQUER},
        {"TarifaConvenio", SIMNAO},
        {"ImprimirVaga", SIMNAO},
        {"PrimeiraHoraMoto", MOEDA},
        {"HoraAdicionalMoto", MOEDA},
        {"QuinzeMinutos", MOEDA},
        {"FracaoQuinzeMinutos", SIMNAO}}},
      {"Caixa",
       {{"CodCaixa", NUMERADA},
        {"DataCaixa", DATA},
        {"Operador", T(15)},
        {"ValorDinheiro", MOEDA},
        {"ValorCheque", MOEDA},
        {"ValorRecebido", MOEDA},
        {"ValorTroco", MOEDA},
        {"Movimento", MOEDA},
        {"FundoCaixa", MOEDA},
        {"ValorRetirada", MOEDA}}},
      {"Movto",
       {{"CodMovto", NUMERADA},
        {"DataMov", DATA},
        {"NTicket", LONG},
        {"Operador", T(15)},
        {"Placa", T(7)},
        {"Entrada", DATA},
        {"Saida", DATA},
        {"Modalidade", T(14)},
        {"VeiculosPatio", LONG},
        {"Campo9", QUALQUER},
        {"Campo10", QUALQUER},
        {"ValorCobrado", MOEDA},
        {"Permanencia", T(20)},
        {"Cancelados", SIMNAO},
        {"ControleSaida", SIMNAO},
        {"Modelo", T(20)},
        {"Cor", T(20)},
        {"Vaga", LONG},
        {"Pesados", SIMNAO},
        {"Medios", SIMNAO},
        {"SoServicos", SIMNAO},
        {"ModoCobranca", T(8)},
        {"Moto", SIMNAO}}},
      {"Contador", {{"UltimoTicket", LONG}, {"VeiculosPatio", LONG}, {"UltimoPedido", LONG}}},
      {"Mensalidades",
       {{"CodMens", NUMERADA},
        {"Nome", T(35)},
        {"DataCadastro", DATA},
        {"Endereco", T(40)},
        {"Bairro", T(30)},
        {"Referencia", T(30)},
        {"Cidade", T(20)},
        {"Fone", T(9)},
        {"Placa", T(7)},
        {"Marca", T(35)},
        {"Placa2", T(7)},
        {"DataVencto", DATA},
        {"Pago", T(3)},
        {"ValorMens", MOEDA},
        {"Modalidade", T(6)},
        {"Observacao", T(45)},
        {"Status", T(7)}}},
      {"MovCaixa",
       {{"CodMovCaixa", NUMERADA}, {"Operador", T(15)}, {"Abertura", DATA}, {"Fechamento", DATA}, {"Movto", MOEDA}, {"Status", SIMNAO}}},
      {"Modelos", {{"CodModelo", NUMERADA}, {"Modelos", T(20)}, {"Pesados", SIMNAO}, {"Leves", SIMNAO}, {"Medios", SIMNAO}, {"Moto", SIMNAO}}},
      {"Servicos", {{"IdServ", NUMERADA}, {"Servico", T(45)}, {"Valor", MOEDA}}},
      {"ItensServicos",
       {{"Pedido", LONG},
        {"NTicket", LONG},
        {"Placa", T(7)},
        {"IdServ", LONG},
        {"Servico", T(45)},
        {"Valor", MOEDA},
        {"ClienteMensalista", SIMNAO},
        {"Status", SIMNAO}}},
      {"SaldoServico",
       {{"NTicket", LONG},
        {"Pedido", LONG},
        {"Placa", T(7)},
        {"Total", MOEDA},
        {"ClienteMensalista", SIMNAO},
        {"Status", SIMNAO},
        {"Cliente", T(35)},
        {"Fone", T(10)}}},
      {"Vagas", {{"Vaga", LONG}, {"Status", SIMNAO}}},
      {"Convenios",
       {{"CodConv", NUMERADA},
        {"Empresa", T(40)},
        {"DataCadastro", DATA},
        {"Endereco", T(40)},
        {"Bairro", T(30)},
        {"Fone", T(9)},
        {"Celular", T(9)},
        {"DataVencto", DATA},
        {"Periodo", T(5)},
        {"ValorPeriodo", MOEDA},
        {"Observacao", T(45)},
        {"Status", T(7)}}},
      {"MovConvenios",
       {{"CodMov", NUMERADA},
        {"DataMov", DATA},
        {"Empresa", T(40)},
        {"Periodo", T(5)},
        {"Valor", MOEDA},
        {"NTicket", LONG},
        {"Placa", T(7)},
        {"Modelo", T(20)},
        {"Entrada", DATA},
        {"Saida", DATA},
        {"Permanencia", T(5)},
        {"Excedente", T(5)},
        {"CodConvenio", LONG},
        {"Status", SIMNAO}}},
      {"Cores", {{"CodCor", NUMERADA}, {"Cor", T(20)}}},
      {"Despesa", {{"Codigo", LONG}, {"DataMov", DATA}, {"Desc", T(35)}, {"Valor", MOEDA}}},
      {"HistServicos",
       {{"DataMov", DATA},
        {"NTicket", LONG},
        {"Pedido", LONG},
        {"Placa", T(7)},
        {"IdServ", LONG},
        {"Servico", T(45)},
        {"Valor", MOEDA},
        {"Status", SIMNAO},
        {"Cliente", T(35)},
        {"Fone", T(10)}}},
      {"HistMensalistas",
       {{"DataMov", DATA},
        {"CodMens", LONG},
        {"Mensalista", T(35)},
        {"Placa", T(7)},
        {"Mensalidade", MOEDA},
        {"Servicos", MOEDA},
        {"Valor", MOEDA}}},
      {"HistConvenio",
       {{"DataMov", DATA},
        {"Empresa", T(40)},
        {"Periodo", T(5)},
        {"Placa", T(7)},
        {"Entrada", DATA},
        {"Saida", DATA},
        {"Valor", MOEDA},
        {"Status", SIMNAO}}},
  };
  return t;
}

// Indexes for the look-ups every entry and exit makes, and for the date
// filters of the purges, queries and reports.
const char* const kIndices[] = {
    "CREATE INDEX IF NOT EXISTS ixMovtoPlaca ON Movto (Placa, ControleSaida)",
    "CREATE INDEX IF NOT EXISTS ixMovtoTicket ON Movto (NTicket)",
    "CREATE INDEX IF NOT EXISTS ixMovtoDataMov ON Movto (DataMov)",
    "CREATE INDEX IF NOT EXISTS ixMovtoSaida ON Movto (Saida)",
    "CREATE INDEX IF NOT EXISTS ixMensPlaca ON Mensalidades (Placa)",
    "CREATE INDEX IF NOT EXISTS ixMensPlaca2 ON Mensalidades (Placa2)",
    "CREATE INDEX IF NOT EXISTS ixItensPlaca ON ItensServicos (Placa)",
    "CREATE INDEX IF NOT EXISTS ixSaldoPlaca ON SaldoServico (Placa)",
    "CREATE INDEX IF NOT EXISTS ixHistServData ON HistServicos (DataMov)",
    "CREATE INDEX IF NOT EXISTS ixMovCaixaStatus ON MovCaixa (Status)",
    "CREATE INDEX IF NOT EXISTS ixVagas ON Vagas (Vaga)",
    // The yard (open stays), the purge of old cancelled stays, the purges of
    // a year's rows, the services of a plate.
    "CREATE INDEX IF NOT EXISTS ixMovtoControleSaida ON Movto (ControleSaida)",
    "CREATE INDEX IF NOT EXISTS ixMovtoCancelados ON Movto (Cancelados, DataMov)",
    "CREATE INDEX IF NOT EXISTS ixMovCaixaFechamento ON MovCaixa (Fechamento)",
    "CREATE INDEX IF NOT EXISTS ixMovCaixaOperador ON MovCaixa (Operador, Status)",
    "CREATE INDEX IF NOT EXISTS ixDespesaData ON Despesa (DataMov)",
    "CREATE INDEX IF NOT EXISTS ixHistServPlaca ON HistServicos (Placa, Pedido)",
    "CREATE INDEX IF NOT EXISTS ixHistMensData ON HistMensalistas (DataMov)",
    "CREATE INDEX IF NOT EXISTS ixHistConvData ON HistConvenio (DataMov)",
    "CREATE INDEX IF NOT EXISTS ixMovConvData ON MovConvenios (DataMov)",
    // The data report of the stays of one entry day.
    "CREATE INDEX IF NOT EXISTS ixMovtoEntrada ON Movto (Entrada)",
};

// "name type" of each column of a table of the file, in order, as the file
// describes it.
QStringList ColunasDoArquivo(ConexaoBD& c, const QString& tabela) {
  // The table's name comes from the program's own list, never from input.
  sqlite3_stmt* s = c.Prepara(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabela), {});
  QStringList l;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW)
    l << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))) + QLatin1Char(' ') +
             QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
  // The statement is finalized on both paths before the result is judged; any end of the loop
  // other than SQLITE_DONE is then thrown as an error.
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) throw c.Erro();
  return l;
}
}  // namespace

namespace Esquema {
const QStringList& Tabelas() {
  static const QStringList ordem = {"Acesso",       "Operador",      "Empresa",      "Caixa",         "Movto",
                                    "Contador",     "Mensalidades",  "MovCaixa",     "Modelos",       "Servicos",
                                    "ItensServicos", "SaldoServico", "Vagas",        "Convenios",     "MovConvenios",
                                    "Cores",        "Despesa",       "HistServicos", "HistMensalistas", "HistConvenio"};
  return ordem;
}

QStringList Colunas(const QString& tabela) {
  // Matched without regard to case, so "movto" finds Movto; a name outside the definitions returns
  // an empty list rather than failing.
  for (const auto& t : Definicoes())
    if (tabela.compare(t.nome, Qt::CaseInsensitive) == 0) {
      QStringList l;
      for (const auto& c : t.colunas) l << c.nome;
      return l;
    }
  return {};
}

QString Confere(ConexaoBD& c) {
  for (const auto& t : Definicoes()) {
    const QString nome = QString::fromLatin1(t.nome);
    // The name is passed as a bound parameter. The first missing table ends the check with its
    // sentence, and later tables are not examined.
    if (c.Valor(QStringLiteral("Select Count(*) From sqlite_master Where type = 'table' And name = ?"), {nome})
            .toLongLong() == 0)
      return QStringLiteral("não tem a tabela %1").arg(nome);
    // Name and declared type of each column, in order; the declared type is
    // what the definition gives before its constraints.
    QStringList esperadas;
    // For Acesso this builds "CodAcesso INTEGER,Usuario VARCHAR(15),Senha VARCHAR(128),TipoAcesso
    // VARCHAR(7)", since NUMERADA's first word is INTEGER.
    for (const auto& col : t.colunas)
      esperadas << QString::fromLatin1(col.nome) + QLatin1Char(' ') + col.tipo.section(QLatin1Char(' '), 0, 0);
    const QString achadas = ColunasDoArquivo(c, nome).join(QLatin1Char(','));
    // The whole column lists are compared as one string, ignoring case. A column that is extra,
    // missing, renamed, moved or retyped in the file is a difference, while varchar(15) against
    // VARCHAR(15) is not. Tables in the file that the definitions do not name are never looked at.
    if (achadas.compare(esperadas.join(QLatin1Char(',')), Qt::CaseInsensitive) != 0)
      return QStringLiteral("a tabela %1 tem as colunas (%2) em vez de (%3)")
          .arg(nome, achadas, esperadas.join(QLatin1Char(',')));
  }
  // Empty means all twenty defined tables matched.
  return {};
}

void Cria(ConexaoBD& c) {
  // Confirma runs only after every table and index statement succeeded; an ErroBanco from any of
  // them leaves this function before it.
  Transacao tr(c);
  for (const auto& t : Definicoes()) {
    QStringList cols;
    // Names are double-quoted, and trimmed drops the trailing space an untyped column would leave.
    for (const auto& col : t.colunas) cols << QStringLiteral("\"%1\" %2").arg(col.nome, col.tipo).trimmed();
    // There is no IF NOT EXISTS here, so a table already in the file raises ErroBanco: the
    // database must be empty.
    c.Execute(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(t.nome, cols.join(", ")));
  }
  // The index statements do say IF NOT EXISTS, which lets GaranteIndices run this same list on
  // files that already have some of the indexes.
  for (const char* ix : kIndices) c.Execute(ix);
  tr.Confirma();
}

void GaranteIndices(ConexaoBD& c) {
  // A file made by an earlier build lacks the indexes added since; making a
  // missing one costs one pass over its table, once. The connection read the
  // names of the file's indexes when it opened it, so checking costs no
  // statement at all (reconnecting runs this every time).
  static const QStringList nomes = [] {
    QStringList l;
    // Word 5 of each statement is the index name: in "CREATE INDEX IF NOT EXISTS ixMovtoPlaca ON
    // Movto (...)", words 0 to 4 are the fixed prefix. This holds only while every entry keeps
    // that exact shape with single spaces.
    for (const char* ix : kIndices) l << QString::fromLatin1(ix).section(QLatin1Char(' '), 5, 5);
    return l;
  }();
  // One missing index is enough to run the whole list; the indexes already present are skipped by
  // IF NOT EXISTS.
  const bool falta = std::any_of(nomes.begin(), nomes.end(), [&c](const QString& n) { return !c.TemIndice(n); });
  if (!falta) return;
  // Each on its own: a file missing a table still gets the others.
  for (const char* ix : kIndices) {
    // An index on a table the file lacks fails and is ignored so the rest are still made; nothing
    // reports which ones failed.
    try {
      c.Execute(ix);
    } catch (const ErroBanco&) {
    }
  }
}
}  // namespace Esquema
