/*
 * Describes each list of the query screen as SQL text, bound values, grid columns and a label, and
 * reads lists from the database into batches. A list is read inside a LeituraConsistente on its
 * connection. A Leitor steps the list's statement, and each Le call fills a Lote up to a row
 * count, adding up the summed column as it goes. The grid later turns each cell into text with
 * Texto, and TextoRotulo builds the label from the reader's count and total. Readers and read
 * transactions register with the connection, which lets them go when another reading starts on it.
 */
#include "ListasConsulta.h"

#include <algorithm>

#include <sqlcipher/sqlite3.h>

#include "CondicaoMes.h"
#include "ConectaADO.h"
#include "Datas.h"

namespace ListasConsulta {
namespace {
// A stored value that Datas::DoBanco cannot read is shown as it was stored rather than as a blank.
QString Data(const QVariant& bruto) {
  const auto d = Datas::DoBanco(bruto.toString());
  return d ? d->date().toString(QStringLiteral("dd/MM/yyyy")) : bruto.toString();
}
QString DataHora(const QVariant& bruto) {
  const auto d = Datas::DoBanco(bruto.toString());
  return d ? Datas::DataGeral(*d) : bruto.toString();
}
// Null counts as zero, and a text is parsed by Moeda::Converte, giving zero when it cannot be
// read. Any other value is taken as Moeda's raw integer.
Moeda Dinheiro(const QVariant& bruto) {
  if (bruto.isNull()) return Moeda();
  if (bruto.typeId() == QMetaType::QString) return Moeda::Converte(bruto.toString()).value_or(Moeda());
  return Moeda::DeRaw(bruto.toLongLong());
}

// The month number of a stored date, compared as a whole number (month 1
// never matches 10 to 12), in any year.
QString NoMes(const char* coluna) {
  return QStringLiteral("CAST(strftime('%m', %1) AS INTEGER) = ?").arg(QString::fromLatin1(coluna));
}

// ------------------------------------------------------------ yard lists
const QString kSelecaoPatio = QStringLiteral(
    "Select DataMov, NTicket, Operador, Placa, Entrada, Modalidade, Modelo, Cor, Vaga From Movto Where ");

// Each entry gives a title, a width, an alignment code (1 to 3 as the grid reads them, 0 keeping
// the grid's) and a format. An entry that stops early takes Coluna's defaults.
std::vector<Coluna> ColunasPatio() {
  return {{QStringLiteral("DATA"), 1800, 2, Formato::DataHora},  {QStringLiteral("NTICKET"), 900, 3},
          {QStringLiteral("OPERADOR"), 1700},                     {QStringLiteral("PLACA"), 1000},
          {QStringLiteral("ENTRADA"), 1800, 2, Formato::DataHora}, {QStringLiteral("TIPO"), 1200},
          {QStringLiteral("MODELO"), 1300},                       {QStringLiteral("COR"), 1200, 3},
          {QStringLiteral("VAGA"), 1000, 3}};
}

Lista Patio(const char* nome, const QString& condicao, Params p, const char* origem) {
  Lista l;
  l.nome = QString::fromLatin1(nome);
  l.colunas = ColunasPatio();
  // Stays with the same DataMov come in the order of their record code.
  l.sql = kSelecaoPatio + condicao + QStringLiteral(" Order By DataMov, CodMovto");
  l.parametros = std::move(p);
  l.origem = QString::fromUtf8(origem);
  // Every yard list shares this context, so only the origin tells them apart in the error log.
  l.contexto = QStringLiteral("Verifique evento ListaCarro em tela consulta ");
  return l;
}

// ------------------------------------------------------------ movement lists
const QString kSelecaoMovimento = QStringLiteral(
    "Select DataMov, NTicket, Operador, Placa, Entrada, Saida, Permanencia, Modelo, Cor, Vaga From Movto Where ");

Lista Movimento(const char* nome, const QString& condicao, Params p, const char* origem, const char* contexto) {
  Lista l;
  l.nome = QString::fromLatin1(nome);
  l.colunas = ColunasMovimento();
  // No ordering is added here: a condition that wants one carries its own Order By.
  l.sql = kSelecaoMovimento + condicao;
  l.parametros = std::move(p);
  l.origem = QString::fromUtf8(origem);
  l.contexto = QString::fromUtf8(contexto);
  return l;
}

// A list that adds up one money column and shows the sum after the text;
// the origin and context name it in the error log.
void Somada(Lista& l, int coluna, const char* rotulo, const char* origem, const char* contexto) {
  // The Leitor built from this list copies this column and adds it up row by row in Le.
  l.colunaSomada = coluna;
  l.rotulo = Rotulo::Total;
  l.textoRotulo = QString::fromUtf8(rotulo);
  l.origem = QString::fromUtf8(origem);
  l.contexto = QString::fromUtf8(contexto);
}

// ------------------------------------------------------------ cash lists
Lista Caixa(const char* nome, const QString& condicao, Params p, const char* rotulo, const char* origem,
            const char* contexto) {
  Lista l;
  l.nome = QString::fromLatin1(nome);
  // Column 3, the day's movement, is the one Somada adds up below.
  l.colunas = {{QStringLiteral("OPERADOR"), 2000},
               {QStringLiteral("ABERTURA DO CAIXA"), 2200, 2, Formato::DataHora},
               {QStringLiteral("FECHAMENTO DO CAIXA"), 2200, 2, Formato::DataHora},
               {QStringLiteral("MOVIMENTO DIARIO"), 3000, 3, Formato::MoedaPadrao}};
  l.sql = QStringLiteral("Select Operador, Abertura, Fechamento, Movto From MovCaixa Where ") + condicao;
  l.parametros = std::move(p);
  Somada(l, 3, rotulo, origem, contexto);
  return l;
}
}  // namespace

QString Texto(const QVariant& bruto, Formato f) {
  // A null cell is blank in every format.
  if (bruto.isNull()) return {};
  switch (f) {
    case Formato::Texto: return bruto.toString();
    case Formato::DataHora: return DataHora(bruto);
    case Formato::Data: return Data(bruto);
    case Formato::MoedaRegional: return Dinheiro(bruto).FormatoMoeda();
    case Formato::MoedaPadrao: return Dinheiro(bruto).FormatoPadrao();
    case Formato::Codigo5: {
      const qlonglong n = bruto.toLongLong();
      // A non-negative code is padded to five digits (42 gives 00042, and 123456 stays whole). A
      // negative one is written plainly, so -7 stays -7.
      return n < 0 ? QString::number(n) : QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
    }
  }
  // Reached only by a format value outside the enumeration.
  return bruto.toString();
}

QString TextoRotulo(const Lista& l, int quantidade, Moeda total) {
  switch (l.rotulo) {
    // The text comes after the total for Total and after the count for Contagem: 12 rows with "
    // veiculos" give "12 veiculos".
    case Rotulo::Total: return l.textoRotulo + total.FormatoMoeda();
    case Rotulo::Contagem: return QString::number(quantidade) + l.textoRotulo;
    case Rotulo::Nenhum: break;
  }
  return {};
}

// ------------------------------------------------------------ yard lists

Lista ListaCarro() {
  // Vehicles still in the yard (exit control false) whose ticket number is above 0.
  return Patio("ListaCarro", QStringLiteral("ControleSaida = ? And NTicket > ?"), {false, 0},
               "Carga em grid Lista carros na tela Consulta");
}
Lista AvulsosPatio() {
  Lista l = Patio("AvulsosPatio", QStringLiteral("Modalidade = ? And ControleSaida = ?"), {"AVULSO", false},
                  "Carga em grid Lista avulso na tela Consulta");
  l.rotulo = Rotulo::Contagem;
  l.textoRotulo = QStringLiteral(" veiculos");
  l.imprime = true;
  return l;
}
Lista MensalistasPatio() {
  Lista l = Patio("MensalistasPatio", QStringLiteral("Modalidade = ? And ControleSaida = ?"), {"MENSALISTA", false},
                  "Carga em grid Lista mensalistas no patio na tela Consulta");
  l.rotulo = Rotulo::Contagem;
  l.textoRotulo = QStringLiteral("  veiculos");
  l.imprime = true;
  return l;
}

// ------------------------------------------------------------ movement lists

std::vector<Coluna> ColunasMovimento(int larguraPermanencia) {
  // Only the stay column's width is chosen by the caller.
  return {{QStringLiteral("DATA"), 1200, 0, Formato::Data},
          {QStringLiteral("TICKET"), 800},
          {QStringLiteral("OPERADOR"), 1500},
          {QStringLiteral("PLACA"), 1000},
          {QStringLiteral("ENTRADA"), 1800, 0, Formato::DataHora},
          {QStringLiteral("SAIDA"), 1800, 0, Formato::DataHora},
          {QStringLiteral("PERMANENCIA"), larguraPermanencia, 3},
          {QStringLiteral("MODELO"), 1200, 1},
          {QStringLiteral("COR"), 1200},
          {QStringLiteral("VAGA"), 800, 3}};
}

Lista MovtoGeral(const QDateTime& agora) {
  // Stays from the 30 days before agora onward.
  return Movimento("MovtoGeral", QStringLiteral("DataMov > ?"), {agora.addDays(-30)},
                   "Carga em grid Movimento Geral tela Consulta", "Verifique evento Movimento geral tela consulta ");
}
// The typed text is the whole Like pattern. Its fixed beginning (before any
// "%" or "_") also bounds the plate, so the plate index finds the rows
// (plates are stored in upper case, as the boxes write them).
Lista ListarPorPlaca(const QString& padrao) {
  // The prefix is taken up to the first wildcard and put in upper case: "abc%1" gives "ABC".
  QString inicio;
  for (const QChar c : padrao) {
    if (c == QLatin1Char('%') || c == QLatin1Char('_')) break;
    inicio += c.toUpper();
  }
  // A pattern that starts with a wildcard has no prefix, and a last character of 0xFFFF cannot be
  // raised. Either case falls back to the Like alone.
  if (inicio.isEmpty() || inicio.back().unicode() == 0xFFFF)
    return Movimento("ListarPorPlaca", QStringLiteral("Placa Like ?"), {padrao},
                     "Carga em grid listar por placa tela Consulta", "Erro consulta listar por placa");
  QString depois = inicio;
  // Raising the last character gives the first text past every plate with the prefix. "ABC" gives
  // "ABD", so the range Placa >= ABC and < ABD holds all of those plates, and the Like still
  // filters within it.
  depois.back() = QChar(static_cast<char16_t>(depois.back().unicode() + 1));
  // In the order the stays were written, not in the plate index's order (the
  // plus keeps the planner on that index).
  return Movimento("ListarPorPlaca", QStringLiteral("Placa >= ? And Placa < ? And Placa Like ? Order By +CodMovto"),
                   {inicio, depois, padrao}, "Carga em grid listar por placa tela Consulta",
                   "Erro consulta listar por placa");
}
Lista ListarPorData(const QDate& dia) {
  // From midnight of the day onward, with no upper end.
  return Movimento("ListarPorData", QStringLiteral("DataMov >= ?"), {QDateTime(dia, QTime(0, 0))},
                   "Carga em grid consulta listar por data.", "Erro listar por data ");
}
// Only a trailing % is added, so any wildcards typed in the text still act.
Lista ListarPorCor(const QString& inicio) {
  // No index serves a Like on the colour, so the search reads the stays: it
  // reads them newest first through the date index, and the first screen
  // shows as soon as enough of the recent stays match.
  return Movimento("ListarPorCor", QStringLiteral("Cor Like ? Order By DataMov Desc, CodMovto Desc"),
                   {inicio + QLatin1Char('%')},
                   "Carga em grid listar por cor tela Consulta", "");
}

// ------------------------------------------------------------ cash lists

Lista HistoricoCaixa(const QDateTime& agora) {
  // Periods closed in the 30 days before agora, oldest opening first.
  return Caixa("HistoricoCaixa", QStringLiteral("Fechamento > ? Order By Abertura"), {agora.addDays(-30)}, "Total: ",
               "Carga em grid Historico Caixa na tela Consulta", "Verifique evento Historico Caixa em tela consulta ");
}
Lista CaixaUltimos5Dias(const QDateTime& agora) {
  // Unlike HistoricoCaixa, this picks periods by their opening time, over 5 days.
  return Caixa("CaixaUltimos5Dias", QStringLiteral("Abertura > ? Order By Abertura"), {agora.addDays(-5)}, "Total: ",
               "Carga em grid ultimos 5 dias Caixa na tela Consulta",
               "Verifique evento ultimos 5 dias Caixa em tela consulta ");
}
// The periods opened on today's date, whatever the short-date setting.
Lista CaixaHoje(const QDate& hoje) {
  // A half-open range: from midnight of hoje up to, but not including, midnight of the next day.
  Lista l = Caixa("CaixaHoje", QStringLiteral("Abertura >= ? And Abertura < ? Order By Abertura"),
                  {QDateTime(hoje, QTime(0, 0)), QDateTime(hoje.addDays(1), QTime(0, 0))}, "Total: ",
                  "Carga em grid Caixa Hoje na tela Consulta", "Verifique evento Caixa Hoje em tela consulta ");
  // The only list here that sets a message for an empty result.
  l.avisoVazio = QStringLiteral("Não existe registros");
  return l;
}
Lista FaturamentoAvulsos(int mes) {
  // NoMes compares only the month, so this picks that month in every year.
  return Caixa("FaturamentoAvulsos", NoMes("Abertura"), {mes}, "Total : ",
               "Carga em grid Faturamento avulsos na tela Consulta",
               "Verifique evento faturamento avulsos em tela consulta ");
}

// ------------------------------------------------------------ overdue fees and revenue

Lista MensalidadesAtraso(const QDateTime& agora) {
  Lista l;
  l.nome = QStringLiteral("MensalidadesAtraso");
  l.colunas = {{QStringLiteral("CODIGO"), 800, 0, Formato::Codigo5},
               {QStringLiteral("NOME"), 2500, 1},
               {QStringLiteral("ENDEREÇO"), 2000},
               {QStringLiteral("FONE"), 1000},
               {QStringLiteral("PLACA"), 1000},
               {QStringLiteral("PLACA2"), 1000},
               {QStringLiteral("DATAVENCTO"), 1200, 0, Formato::Data},
               {QStringLiteral("VALOR"), 1200, 0, Formato::MoedaRegional}};
  l.sql = QStringLiteral(
      "Select CodMens, Nome, Endereco, Fone, Placa, Placa2, DataVencto, ValorMens From Mensalidades "
      "Where DataVencto < ? And Pago = ? And Status = ?");
  // Due before agora, not paid and active. The text values are compared with =, so they must match
  // the stored ones exactly.
  l.parametros = {agora, QStringLiteral("NÃO"), "ATIVO"};
  // Column 7, the monthly fee value, is the one added up.
  Somada(l, 7, "Total : ",
         "Carga em grid Lista mensalidades em atraso na tela Consulta",
         "Verifique evento lista mensalidades  em atraso tela consulta ");
  return l;
}

Lista FaturamentoMensalistas(int mes) {
  Lista l;
  l.nome = QStringLiteral("FaturamentoMensalistas");
  l.colunas = {{QStringLiteral("DATA"), 1200, 0, Formato::DataHora},
               {QStringLiteral("CODIGO"), 1000},
               {QStringLiteral("NOME"), 4000},
               {QStringLiteral("PLACA"), 1000},
               {QStringLiteral("MENSAL"), 1000, 0, Formato::MoedaRegional},
               {QStringLiteral("SERVIÇOS"), 1000, 3, Formato::MoedaRegional},
               {QStringLiteral("VALOR"), 1200, 3, Formato::MoedaRegional}};
  // The month's rows from any year, in date order.
  l.sql = QStringLiteral(
              "Select DataMov, CodMens, Mensalista, Placa, Mensalidade, Servicos, Valor From HistMensalistas Where ") +
          NoMes("DataMov") + QStringLiteral(" Order By DataMov");
  l.parametros = {mes};
  // Column 6, the value, is the one added up.
  Somada(l, 6, "Total : ",
         "Carga em grid Lista faturamento de mensalidades",
         "Verifique evento lista faturamento de mensalidades ");
  return l;
}

Lista FaturamentoServicos(int mes) {
  Lista l;
  l.nome = QStringLiteral("FaturamentoServicos");
  l.colunas = {{QStringLiteral("DATA"), 1300, 0, Formato::DataHora},
               {QStringLiteral("TICKET"), 1000, 3},
               {QStringLiteral("PEDIDO"), 1000, 3},
               {QStringLiteral("PLACA"), 1000, 3},
               {QStringLiteral("CODIGO"), 1000, 3},
               {QStringLiteral("SERVIÇOS"), 4000},
               {QStringLiteral("VALOR"), 1200, 3, Formato::MoedaRegional}};
  // The service history is large: its date index finds the month of each year.
  l.sql = CondicaoMes::Faixas() +
          QStringLiteral("Select h.DataMov, h.NTicket, h.Pedido, h.Placa, h.IdServ, h.Servico, h.Valor From faixas "
                         "Join HistServicos h On ") +
          CondicaoMes::Juncao(QStringLiteral("h.DataMov")) + QStringLiteral(" Order By h.DataMov, h.rowid");
  // The bound values are the ones CondicaoMes gives for this month, in step with the text that
  // Faixas and Juncao put into the query.
  l.parametros = CondicaoMes::Valores(mes);
  // As in the other revenue lists, column 6, the value, is the sum.
  Somada(l, 6, "Total : ",
         "Carga em grid Lista faturamento de serviços",
         "Verifique evento lista faturamento de serviços ");
  return l;
}

// ------------------------------------------------------------ reading

namespace {
// The read transactions open now (one per connection at most).
std::vector<const ConexaoBD*>& Abertas() {
  // A function-local static, created on first use. The constructor below adds entries, and only
  // Encerra removes them.
  static std::vector<const ConexaoBD*> a;
  return a;
}
}  // namespace

// Without a handle nothing is begun: aberta_ stays false, and Encerra does nothing.
LeituraConsistente::LeituraConsistente(ConexaoBD& c) : c_(c) {
  sqlite3* h = c_.Handle();
  if (!h) return;
  // A list of this connection still reading: it gives way (its reader and
  // its transaction are let go, the latest registered first).
  if (std::find(Abertas().begin(), Abertas().end(), &c_) != Abertas().end()) c_.SoltaLeitores();
  if (!sqlite3_get_autocommit(h)) return;  // someone else's transaction: read inside it
  // A failed BEGIN throws before aberta_ is set or anything is registered, so no entry is left in
  // Abertas.
  if (sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) throw c_.Erro();
  aberta_ = true;
  // Listed here so that a later reading on the same connection finds it and lets it go first.
  Abertas().push_back(&c_);
  // Through this callback the connection can end this reading, as SoltaLeitores does above to an
  // earlier one.
  c_.RegistraLeitor(this, [this] { Encerra(); });
}

LeituraConsistente::~LeituraConsistente() { Encerra(); }

// Runs once: aberta_ turns false first, so the destructor does nothing after a release.
void LeituraConsistente::Encerra() {
  if (!aberta_) return;
  aberta_ = false;
  // The entry is present while aberta_ is true, since only the constructor sets both.
  Abertas().erase(std::find(Abertas().begin(), Abertas().end(), &c_));
  c_.DesregistraLeitor(this);
  sqlite3* h = c_.Handle();
  // Commits only if a transaction is still open; a failed COMMIT is rolled back.
  if (h && !sqlite3_get_autocommit(h) && sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
}

Leitor::Leitor(ConexaoBD& c, const Lista& l) : c_(c), colunaSomada_(l.colunaSomada) {
  // The statement is prepared at once, from the list's SQL and bound values.
  s_ = c.Prepara(l.sql, l.parametros);
  // Registered so the connection can finalize the statement when it lets its readers go, through
  // Solta.
  c_.RegistraLeitor(this, [this] { Solta(); });
}

Leitor::~Leitor() {
  // Deregistered before finalizing, so the connection cannot call Solta on a reader being
  // destroyed.
  c_.DesregistraLeitor(this);
  if (s_) sqlite3_finalize(s_);
}

void Leitor::Solta() {
  if (s_) sqlite3_finalize(s_);
  s_ = nullptr;
  // From here on, Le returns false at once.
  fim_ = true;
  solto_ = true;
}

// Appends up to n rows to destino. Returns true when n rows were read and more may follow, and
// false at the end (rows read before it stay appended) or after Solta. A step error ends the
// reader and throws the connection's error.
bool Leitor::Le(int n, Lote& destino) {
  if (fim_ || !s_) return false;
  const int colunas = sqlite3_column_count(s_);
  destino.colunas_ = colunas;
  // Room is reserved for at most 8192 rows at a time, so a large n does not allocate ahead for
  // rows that may never come.
  destino.celulas_.reserve(destino.celulas_.size() + static_cast<size_t>(n < 8192 ? n : 8192) * colunas);
  for (int lidas = 0; lidas < n; ++lidas) {
    const int rc = sqlite3_step(s_);
    if (rc == SQLITE_DONE) {
      fim_ = true;
      return false;
    }
    if (rc != SQLITE_ROW) {
      fim_ = true;
      throw c_.Erro();
    }
    for (int i = 0; i < colunas; ++i) {
      Lote::Celula c;
      switch (sqlite3_column_type(s_, i)) {
        case SQLITE_INTEGER:
          c.tipo = Lote::Tipo::Inteiro;
          c.inteiro = sqlite3_column_int64(s_, i);
          break;
        case SQLITE_FLOAT:
          c.tipo = Lote::Tipo::Real;
          c.real = sqlite3_column_double(s_, i);
          break;
        // A NULL leaves the cell as default-constructed.
        case SQLITE_NULL: break;
        // Text and blobs both land here. Their bytes are appended to the batch's shared text
        // buffer, and the cell keeps their offset in inteiro and their length in tamanho.
        default: {
          const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s_, i));
          c.tipo = Lote::Tipo::Texto;
          // The byte count is asked for after the text, so it measures the text just fetched.
          c.tamanho = sqlite3_column_bytes(s_, i);
          c.inteiro = destino.textos_.size();
          destino.textos_.append(t, c.tamanho);
        }
      }
      destino.celulas_.push_back(c);
    }
    // The new row is the batch's last one. Its summed cell is read back and added, so the total
    // runs over every batch of this reader.
    if (colunaSomada_ >= 0 && colunaSomada_ < colunas)
      total_ += Dinheiro(destino.Valor(destino.Linhas() - 1, colunaSomada_));
    // Counts rows over every call, not per batch.
    ++quantidade_;
  }
  return true;
}

QVariant Lote::Valor(int linha, int coluna) const {
  // Out-of-range positions give a null value, which Texto shows as a blank.
  if (linha < 0 || coluna < 0 || coluna >= colunas_ || linha >= Linhas()) return {};
  // Cells are stored row by row, colunas_ to a row: row 2, column 3 of a 10-column batch is cell
  // 23.
  const Celula& c = celulas_[static_cast<size_t>(linha) * colunas_ + coluna];
  switch (c.tipo) {
    case Tipo::Inteiro: return static_cast<qlonglong>(c.inteiro);
    case Tipo::Real: return c.real;
    // Decoded from the UTF-8 bytes at the stored offset.
    case Tipo::Texto: return QString::fromUtf8(textos_.constData() + c.inteiro, c.tamanho);
    case Tipo::Nulo: break;
  }
  return {};
}
}  // namespace ListasConsulta
