// The bookings of the exit desk, the cash and the customers' windows, timed as
// the attendant waits for them: from the click on the window's button until
// the window has been painted again, on databases of 1 month, 2 years and 8
// years of traffic. Each runs beside a raw SQLCipher transaction doing the
// same reads and writes as the booking, with prepared statements, in the same
// iteration (Medidas::Mede alternates the order). BANCADA_RASTREIO=1 prints
// the statements of one booking, which is what the raw transactions follow.
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QTest>
#include <QClipboard>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <map>
#include <optional>
#include <vector>

#include "Balcao.h"
#include "Bancada.h"
#include "ConectaADO.h"
#include "GeraTrafego.h"
#include "Janelas.h"
#include "Medidas.h"
#include "ModVencimento.h"
#include "Relogio.h"
#include "SaidaAtual.h"
#include "frmBaixaConv.h"
#include "frmBaixaMens.h"
#include "frmPagto.h"
#include "frmPrincipal.h"
#include "frmSaida.h"
#include "frmSangria.h"

namespace {
using namespace Balcao;
using namespace Bancada;

// ---------------------------------------------------------------- set-up (not timed)

// The window T opened as the attendant opens it (menu item or key of the
// main window) on a working copy of that many days, shown and painted.
template <class T>
T* Abre(int dias, const std::function<void(frmPrincipal*)>& aciona) {
  Prepara(dias);
  frmPrincipal* p = PrincipalAtiva();
  aciona(p);
  QApplication::processEvents();
  return JanelaUnica<T>::Atual();
}
auto PorTecla(Qt::Key k) {
  return [k](frmPrincipal* p) { Tecla(p, k); };
}
auto PorItem(QAction* frmPrincipal::*item) {
  return [item](frmPrincipal* p) { (p->*item)->trigger(); };
}

void ApagaPendentes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

qint64 g_ticket = 900000;

// Which connection writes a stay put in the yard for a booking.
enum class Lado { Bruto, Programa };

// A vehicle put in the yard as an entry leaves it, 3 h 10 min ago: its stay
// open on space 7, the space taken, the yard count raised; with `servicos`, a
// pending order of two washes (R$ 40,00). Returns the stay's key. Written
// through the connection of the side that books it next: the raw connection
// for the raw transaction, the program's own for the program (as its entry
// desk writes a stay). Each booking then starts with the pages of its stay in
// its own connection's cache; a stay the raw connection wrote for the program
// left the program re-reading pages the raw side always had at hand.
qint64 PoeNoPatio(const QString& placa, const char* modalidade, bool servicos, Lado lado) {
  Bruto& b = Raw();
  const bool programa = lado == Lado::Programa;
  auto faz = [&](const char* sql, const Params& p = {}) {
    if (programa) Conexao.Execute(QString::fromLatin1(sql), p);
    else b.Faz(sql, p);
  };
  const QString entrada = GeraTrafego::Momento(Relogio::Agora().addSecs(-3 * 3600 - 600));
  const qint64 ticket = ++g_ticket;
  std::optional<Transacao> t;
  if (programa) t.emplace(Conexao);
  else b.Faz("BEGIN IMMEDIATE");
  faz("INSERT INTO Movto (DataMov, NTicket, Operador, Placa, Entrada, Modalidade, VeiculosPatio, Modelo, Cor, Vaga, "
      "ControleSaida, ModoCobranca) VALUES (?, ?, 'ADMIN', ?, ?, ?, 41, 'GOL', 'PRATA', 7, 0, 'AVULSO')",
      {entrada, ticket, placa, entrada, modalidade});
  const qint64 cod = programa ? Conexao.Valor(QStringLiteral("SELECT last_insert_rowid()")).toLongLong()
                              : b.Um("SELECT last_insert_rowid()");
  faz("UPDATE Vagas SET Status = 1 WHERE rowid = (SELECT rowid FROM Vagas WHERE Vaga = 7 ORDER BY rowid LIMIT 1)");
  faz("UPDATE Contador SET VeiculosPatio = VeiculosPatio + 1");
  if (servicos) {
    for (int i = 0; i < 2; ++i)
      faz("INSERT INTO ItensServicos (Pedido, NTicket, Placa, IdServ, Servico, Valor, ClienteMensalista, Status) "
          "VALUES (?, ?, ?, 1, 'LAVAGEM', 200000, 0, 0)",
          {ticket, ticket, placa});
    faz("INSERT INTO SaldoServico (NTicket, Pedido, Placa, Total, ClienteMensalista, Status) "
        "VALUES (?, ?, ?, 400000, 0, 0)",
        {ticket, ticket, placa});
  }
  if (programa) t->Confirma();
  else b.Faz("COMMIT");
  return cod;
}

// The exit desk showing the stay of that plate, as after typing it: the list
// reloaded (as its timer does after an exit) and the plate searched.
void MostraNaSaida(frmSaida* w, qint64 cod, const QString& placa) {
  w->Timer1->stop();
  w->LimpaCampos();
  w->CarregaLista();
  w->DigitaPlaca(placa);
  // The search chose a row that was already current: no click came.
  if (SaidaAtual::Le().codMovto != cod) w->List1_Click();
  QApplication::processEvents();
}

// How many of these stays are closed now.
qint64 Fechadas(const std::vector<qint64>& cods) {
  qint64 n = 0;
  for (qint64 c : cods) n += Raw().Um("SELECT count(*) FROM Movto WHERE CodMovto = ? AND ControleSaida = 1", {c});
  return n;
}

// ---------------------------------------------------------------- raw transactions

// The statements the program's shared cursors run when they open: every row
// and column read, with the row id.
void Cursor(const char* sql, const Params& p = {}) { Raw().Linhas(sql, p); }

// A stay closed: the shared stay cursor put on it, its space and ticket read,
// the stay, its space and the yard count written (inside the caller's group).
void FechaBruto(qint64 cod, const QString& agora, const char* permanencia, const Params& cobrado) {
  Bruto& b = Raw();
  Cursor("SELECT rowid AS __rowid__, * FROM Movto WHERE CodMovto = ?", {cod});
  const qint64 vaga = b.Um("SELECT Vaga, NTicket FROM Movto WHERE CodMovto = ? AND ControleSaida = 0", {cod});
  if (cobrado.empty())
    b.Faz("UPDATE Movto SET Saida = ?, VeiculosPatio = VeiculosPatio - 1, Permanencia = ?, ControleSaida = 1 "
          "WHERE CodMovto = ? AND ControleSaida = 0",
          {agora, permanencia, cod});
  else
    b.Faz("UPDATE Movto SET Saida = ?, VeiculosPatio = VeiculosPatio - 1, ValorCobrado = ?, Permanencia = ?, "
          "ControleSaida = 1 WHERE CodMovto = ? AND ControleSaida = 0",
          {agora, cobrado[0], permanencia, cod});
  b.Faz("UPDATE Vagas SET Status = 0 WHERE rowid = (SELECT rowid FROM Vagas WHERE Vaga = ? ORDER BY rowid LIMIT 1)",
        {vaga});
  b.Faz("UPDATE Contador SET VeiculosPatio = VeiculosPatio - 1 WHERE rowid = (SELECT rowid FROM Contador ORDER BY "
        "rowid LIMIT 1)");
}

// The plate's pending services as the payment dialog reads them, at its load
// and again inside the booking before it writes: every row of its order and
// of its items, with the row id, in row-id order.
void ServicosDaPlaca(const QString& placa) {
  Cursor("SELECT rowid AS __rowid__, 'SaldoServico', rowid, * FROM SaldoServico WHERE Placa = ? ORDER BY rowid",
         {placa});
  Cursor("SELECT rowid AS __rowid__, 'ItensServicos', rowid, * FROM ItensServicos WHERE Placa = ? ORDER BY rowid",
         {placa});
}

// The payment of a casual stay with its pending services: the checks (the
// stay still open, the plate's services still those priced), the cash totals
// and the open period read, the stay closed, the totals and the period
// raised, the plate's services deleted, in one group; then the yard count
// (read by the status bar once the group is committed) and the sound setting.
void PagtoBruto(qint64 cod, const QString& placa) {
  Bruto& b = Raw();
  const QString agora = GeraTrafego::Momento(Relogio::Agora());
  const qint64 total = 500000;
  b.Faz("BEGIN IMMEDIATE");
  b.Um("SELECT count(*) FROM Movto WHERE CodMovto = ? AND ControleSaida = 0", {cod});
  ServicosDaPlaca(placa);
  sqlite3_stmt* s = b.S("SELECT rowid AS __rowid__, CodCaixa, ValorDinheiro, ValorCheque, ValorRecebido, ValorTroco, "
                        "Movimento FROM Caixa ORDER BY CodCaixa LIMIT 1");
  qint64 caixa = 0, dinheiro = 0, cheque = 0, recebido = 0, troco = 0, movimento = 0;
  if (sqlite3_step(s) == SQLITE_ROW) {
    caixa = sqlite3_column_int64(s, 1);
    dinheiro = sqlite3_column_int64(s, 2);
    cheque = sqlite3_column_int64(s, 3);
    recebido = sqlite3_column_int64(s, 4);
    troco = sqlite3_column_int64(s, 5);
    movimento = sqlite3_column_int64(s, 6);
  }
  sqlite3_reset(s);
  Cursor("SELECT rowid AS __rowid__, * FROM MovCaixa WHERE Status = 0 ORDER BY CodMovCaixa");
  s = b.S("SELECT rowid AS __rowid__, CodMovCaixa, Movto FROM MovCaixa WHERE Status = 0 ORDER BY CodMovCaixa LIMIT 1");
  qint64 periodo = 0, movto = 0;
  if (sqlite3_step(s) == SQLITE_ROW) {
    periodo = sqlite3_column_int64(s, 1);
    movto = sqlite3_column_int64(s, 2);
  }
  sqlite3_reset(s);
  FechaBruto(cod, agora, "3 Horas :10 Minutos", {total});
  b.Faz("UPDATE Caixa SET ValorDinheiro = ?, ValorCheque = ?, ValorRecebido = ?, ValorTroco = ?, Movimento = ? "
        "WHERE CodCaixa = ?",
        {dinheiro + total, cheque, recebido + total, troco, movimento + total, caixa});
  b.Faz("UPDATE MovCaixa SET Movto = ? WHERE CodMovCaixa = ?", {movto + total, periodo});
  b.Faz("DELETE FROM ItensServicos WHERE Placa = ?", {placa});
  b.Faz("DELETE FROM SaldoServico WHERE Placa = ?", {placa});
  b.Faz("COMMIT");
  b.Um("SELECT VeiculosPatio FROM Contador ORDER BY rowid LIMIT 1");
  b.Um("SELECT AtivarSom FROM Empresa");
}

// A monthly customer's free exit: the plate's pending orders read, then the
// stay closed in one group; then the yard count, as the status bar reads it
// once the group is committed.
void SaidaLivreBruta(qint64 cod, const QString& placa) {
  Bruto& b = Raw();
  Cursor("SELECT rowid AS __rowid__, * FROM SaldoServico WHERE Placa = ?", {placa});
  b.Faz("BEGIN IMMEDIATE");
  FechaBruto(cod, GeraTrafego::Momento(Relogio::Agora()), "3 Horas :10 Minutos", {});
  b.Faz("COMMIT");
  b.Um("SELECT VeiculosPatio FROM Contador ORDER BY rowid LIMIT 1");
}

// A withdrawal of one cent: the operator's level, the cash totals and the
// open period read, then both written in one group.
void RetiradaBruta() {
  Bruto& b = Raw();
  b.Texto("SELECT TipoAcesso FROM Operador");
  sqlite3_stmt* s = b.S("SELECT rowid AS __rowid__, CodCaixa, Movimento FROM Caixa ORDER BY CodCaixa LIMIT 1");
  qint64 caixa = 0, movimento = 0;
  if (sqlite3_step(s) == SQLITE_ROW) {
    caixa = sqlite3_column_int64(s, 1);
    movimento = sqlite3_column_int64(s, 2);
  }
  sqlite3_reset(s);
  const qint64 periodo = b.Um("SELECT CodMovCaixa FROM MovCaixa WHERE Status = 0 ORDER BY CodMovCaixa LIMIT 1");
  b.Faz("BEGIN IMMEDIATE");
  b.Faz("UPDATE Caixa SET Movimento = ?, ValorRetirada = Coalesce(ValorRetirada, 0) + ? WHERE CodCaixa = ?",
        {movimento - 100, 100LL, caixa});
  b.Faz("UPDATE MovCaixa SET Operador = ?, Abertura = ?, Movto = Coalesce(Movto, 0) - ? WHERE CodMovCaixa = ?",
        {GeraTrafego::kOperador, Relogio::Agora(), 100LL, periodo});
  b.Faz("COMMIT");
}

// A monthly customer as the window shows it.
struct Mensalista {
  qint64 cod = 0;
  QString nome, placa, placa2;
  qint64 valor = 0;
};
Mensalista LeMensalista(qint64 cod) {
  Bruto& b = Raw();
  Mensalista m;
  m.cod = cod;
  m.nome = b.Texto("SELECT Nome FROM Mensalidades WHERE CodMens = ?", {cod});
  m.placa = b.Texto("SELECT Placa FROM Mensalidades WHERE CodMens = ?", {cod});
  m.placa2 = b.Texto("SELECT Placa2 FROM Mensalidades WHERE CodMens = ?", {cod});
  m.valor = b.Um("SELECT ValorMens FROM Mensalidades WHERE CodMens = ?", {cod});
  return m;
}

// A monthly payment: the operator's level, the checks (customer with its
// plates, fee and due date, cash row, pending orders), the shared cursors put
// on the rows it writes, then in one group the same checks made again, the
// due date moved, the cash totals and the open period raised, one history
// row, the plate's orders deleted and the paid flags refreshed; then the
// customer read again for the window.
void MensalidadeBruta(const Mensalista& m) {
  Bruto& b = Raw();
  const QDateTime agora = Relogio::Agora();
  const QDate hoje = agora.date();
  const QString operador = b.Texto("SELECT Operador FROM Operador");
  b.Um("SELECT Count(*) FROM Acesso WHERE Usuario = ? AND TipoAcesso = ?", {operador, "TOTAL"});
  QStringList placas;
  if (!m.placa.isEmpty()) placas << m.placa;
  if (!m.placa2.isEmpty() && m.placa2 != m.placa) placas << m.placa2;
  const auto confere = [&] {
    Cursor("SELECT rowid AS __rowid__, ValorMens, Placa, Placa2, DataVencto FROM Mensalidades WHERE CodMens = ?",
           {m.cod});
    b.Um("SELECT Count(*) FROM Caixa");
    qint64 soma = 0;
    for (const QString& p : placas) soma += b.Um("SELECT Sum(Total) FROM SaldoServico WHERE Placa = ?", {p});
    return soma;
  };
  const qint64 servicos = confere();
  Cursor("SELECT rowid AS __rowid__, * FROM Mensalidades WHERE CodMens = ?", {m.cod});
  Cursor("SELECT rowid AS __rowid__, * FROM MovCaixa WHERE Status = 0");
  Cursor("SELECT rowid AS __rowid__, * FROM HistMensalistas WHERE DataMov = ?", {hoje});
  Cursor("SELECT rowid AS __rowid__, * FROM SaldoServico WHERE Placa = ? OR Placa = ?", {m.placa, m.placa2});
  Cursor("SELECT rowid AS __rowid__, * FROM ItensServicos WHERE Placa = ? OR Placa = ?", {m.placa, m.placa2});
  const qint64 total = m.valor + servicos;
  b.Faz("BEGIN IMMEDIATE");
  confere();
  const QDate vencto =
      QDate::fromString(b.Texto("SELECT DataVencto FROM Mensalidades WHERE CodMens = ?", {m.cod}).left(10), Qt::ISODate);
  b.Faz("UPDATE Mensalidades SET DataVencto = ? WHERE CodMens = ?",
        {ModVencimento::PassoMes(vencto, ModVencimento::Sentido::Adiante), m.cod});
  const qint64 caixa = b.Um("SELECT CodCaixa FROM Caixa ORDER BY CodCaixa LIMIT 1");
  b.Faz("UPDATE Caixa SET DataCaixa = ?, Operador = ?, ValorDinheiro = Coalesce(ValorDinheiro, 0) + ?, "
        "ValorRecebido = Coalesce(ValorRecebido, 0) + ?, Movimento = Coalesce(Movimento, 0) + ? WHERE CodCaixa = ?",
        {agora, GeraTrafego::kOperador, total, total, total, caixa});
  const qint64 periodo = b.Um("SELECT CodMovCaixa FROM MovCaixa WHERE Status = 0 ORDER BY CodMovCaixa LIMIT 1");
  b.Faz("UPDATE MovCaixa SET Operador = ?, Abertura = ?, Movto = Coalesce(Movto, 0) + ? WHERE CodMovCaixa = ?",
        {GeraTrafego::kOperador, agora, total, periodo});
  b.Faz("INSERT INTO HistMensalistas (DataMov, CodMens, Mensalista, Placa, Mensalidade, Servicos, Valor) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {hoje, m.cod, m.nome, m.placa, m.valor, servicos, total});
  for (const QString& p : placas) {
    b.Faz("DELETE FROM ItensServicos WHERE Placa = ?", {p});
    b.Faz("DELETE FROM SaldoServico WHERE Placa = ?", {p});
  }
  static std::vector<QByteArray> pago;
  const auto comandos = ModVencimento::ComandosPago(agora);
  if (pago.empty())
    for (const auto& c : comandos) pago.push_back(c.sql.toUtf8());
  for (size_t i = 0; i < comandos.size(); ++i) b.Faz(pago[i].constData(), comandos[i].parametros);
  b.Faz("COMMIT");
  Cursor("SELECT rowid AS __rowid__, * FROM Mensalidades WHERE CodMens = ?", {m.cod});
}

// A hundred open stays of the company, for a settlement; returns their keys.
// Written through the connection of the side that settles them next, as
// PoeNoPatio does.
std::vector<qint64> CemEstadias(qint64 conv, Lado lado) {
  Bruto& b = Raw();
  const bool programa = lado == Lado::Programa;
  const QDateTime agora = Relogio::Agora();
  std::vector<qint64> cods;
  std::optional<Transacao> t;
  if (programa) t.emplace(Conexao);
  else b.Faz("BEGIN IMMEDIATE");
  for (int i = 0; i < 100; ++i) {
    const char* sql =
        "INSERT INTO MovConvenios (DataMov, Empresa, Periodo, Valor, NTicket, Placa, Modelo, Entrada, Saida, "
        "Permanencia, Excedente, CodConvenio, Status) "
        "VALUES (?, 'EMPRESA', '02:00', 100000, ?, 'BEN0001', 'GOL', ?, ?, '01:00', '00:00', ?, 0)";
    const Params p{agora.date(), 9000 + i, agora.addSecs(-3600), agora, conv};
    if (programa) {
      Conexao.Execute(QString::fromLatin1(sql), p);
      cods.push_back(Conexao.Valor(QStringLiteral("SELECT last_insert_rowid()")).toLongLong());
    } else {
      b.Faz(sql, p);
      cods.push_back(b.Um("SELECT last_insert_rowid()"));
    }
  }
  if (programa) t->Confirma();
  else b.Faz("COMMIT");
  return cods;
}

// The settlement of those stays: the checks, the shared cursors put on the
// open period, the company and its stays, then in one group the company's
// payment date read (a company removed is settled no more), the stays listed
// counted and their amounts summed (the checks against what the window
// showed), the cash totals and the open period raised, the payment date moved
// on, the stays deleted (their keys in one list).
void ConvenioBruto(qint64 conv, const std::vector<qint64>& cods) {
  Bruto& b = Raw();
  b.Um("SELECT Count(*) FROM Caixa");
  b.Um("SELECT Count(*) FROM MovCaixa WHERE Status = 0");
  Cursor("SELECT rowid AS __rowid__, * FROM MovCaixa WHERE Status = 0");
  Cursor("SELECT rowid AS __rowid__, * FROM Convenios WHERE CodConv = ?", {conv});
  Cursor("SELECT rowid AS __rowid__, * FROM MovConvenios WHERE CodConvenio = ?", {conv});
  // The stays' keys go in one list per statement, as the program sends them
  // (the program groups up to 500; here there are 100).
  struct Lista {
    QByteArray conta, soma, apaga;
  };
  static std::map<size_t, Lista> listas;
  Lista& l = listas[cods.size()];
  if (l.soma.isEmpty()) {
    QByteArray marcas;
    for (size_t i = 0; i < cods.size(); ++i) marcas += i ? ", ?" : "?";
    l.conta = "SELECT Count(*) FROM MovConvenios WHERE CodConvenio = ? AND CodMov IN (" + marcas + ")";
    l.soma = "SELECT Sum(Valor) FROM MovConvenios WHERE CodConvenio = ? AND CodMov IN (" + marcas + ")";
    l.apaga = "DELETE FROM MovConvenios WHERE CodConvenio = ? AND CodMov IN (" + marcas + ")";
  }
  Params chaves{conv};
  for (qint64 c : cods) chaves.push_back(c);
  b.Faz("BEGIN IMMEDIATE");
  const QString vencto = b.Texto("SELECT Coalesce(DataVencto, '') FROM Convenios WHERE CodConv = ?", {conv});
  b.Um(l.conta.constData(), chaves);
  const qint64 v = b.Um(l.soma.constData(), chaves);
  const qint64 caixa = b.Um("SELECT CodCaixa FROM Caixa ORDER BY CodCaixa LIMIT 1");
  const qint64 periodo = b.Um("SELECT CodMovCaixa FROM MovCaixa WHERE Status = 0 ORDER BY CodMovCaixa LIMIT 1");
  b.Faz("UPDATE Caixa SET ValorDinheiro = Coalesce(ValorDinheiro, 0) + ?, Movimento = Coalesce(Movimento, 0) + ? "
        "WHERE CodCaixa = ?",
        {v, v, caixa});
  b.Faz("UPDATE MovCaixa SET Movto = Coalesce(Movto, 0) + ? WHERE CodMovCaixa = ?", {v, periodo});
  if (!vencto.isEmpty())
    b.Faz("UPDATE Convenios SET DataVencto = ? WHERE CodConv = ?",
          {ModVencimento::PassoMes(QDate::fromString(vencto.left(10), Qt::ISODate), ModVencimento::Sentido::Adiante),
           conv});
  b.Faz(l.apaga.constData(), chaves);
  b.Faz("COMMIT");
}

// ---------------------------------------------------------------- bookings

// "&Confirma" in the payment dialog of a casual stay with a pending services
// order, R$ 999 typed as cash, until the exit desk is painted cleared. The
// dialog comes from the desk's "&Avulso" (the modal hook leaves it open
// without its modal loop, so the click can be timed). The receipt question is
// part of the booking: the script answers it "Não".
void BM_ConfirmaPagto(benchmark::State& st) {
  RoteiroCaixas caixas;
  const QString pergunta = QStringLiteral("Deseja imprimir boleto de saida");
  RespondeCaixa(caixas, pergunta, QStringLiteral("Nao"));
  const int dias = static_cast<int>(st.range(0));
  auto* w = Abre<frmSaida>(dias, PorTecla(Qt::Key_F4));
  AbreCaixa();
  Janelas::DefineGanchoModal([](QWidget*) {});
  frmPagto* pagto = nullptr;
  std::vector<qint64> pagas, brutas;
  QString placaBruta;
  int semPintar = 0, semDialogo = 0;
  Medidas::Mede(st, QStringLiteral("\"&Confirma\" no pagamento (avulso com serviços)"), dias,
                {[&] {
                   ApagaPendentes();
                   const QString placa = Unica(QLatin1Char('P'));
                   pagas.push_back(PoeNoPatio(placa, "AVULSO", true, Lado::Programa));
                   MostraNaSaida(w, pagas.back(), placa);
                   Clica(w->cmdConfirma);
                   pagto = JanelaUnica<frmPagto>::Atual();
                   if (!pagto) {
                     ++semDialogo;
                     return;
                   }
                   pagto->txtDinheiro->selectAll();
                   QTest::keyClicks(pagto->txtDinheiro, QStringLiteral("999"));
                   QApplication::processEvents();
                 },
                 [&] {
                   if (!pagto) return;
                   Clica(pagto->cmdConfirma);
                   if (!AtePintar(w)) ++semPintar;
                 },
                 [&] {
                   placaBruta = Unica(QLatin1Char('Q'));
                   brutas.push_back(PoeNoPatio(placaBruta, "AVULSO", true, Lado::Bruto));
                 },
                 [&] { PagtoBruto(brutas.back(), placaBruta); }});
  Janelas::DefineGanchoModal(nullptr);
  if (semDialogo) st.SkipWithError("o pagamento não abriu");
  else if (semPintar) st.SkipWithError("a saída não foi pintada");
  else if (Fechadas(pagas) != static_cast<qint64>(pagas.size())) st.SkipWithError("um pagamento não fechou a estadia");
  else if (Fechadas(brutas) != static_cast<qint64>(brutas.size()))
    st.SkipWithError("um pagamento bruto não fechou a estadia");
  ConfereCaixas(st, caixas, pergunta, static_cast<int>(pagas.size()));
  FechaJanelas();
}

// "&Avulso" at the exit desk for a monthly customer without pending services
// (a free exit), until the desk is painted cleared; its three pauses of zero
// length (PausasSemEspera).
void BM_SaidaLivre(benchmark::State& st) {
  RoteiroCaixas caixas;
  PausasSemEspera pausas;
  const int dias = static_cast<int>(st.range(0));
  auto* w = Abre<frmSaida>(dias, PorTecla(Qt::Key_F4));
  std::vector<qint64> livres, brutas;
  QString placaBruta;
  int semPintar = 0;
  Medidas::Mede(st, QStringLiteral("\"&Avulso\" de mensalista (saída livre)"), dias,
                {[&] {
                   const QString placa = Unica(QLatin1Char('L'));
                   livres.push_back(PoeNoPatio(placa, "MENSALISTA", false, Lado::Programa));
                   MostraNaSaida(w, livres.back(), placa);
                 },
                 [&] {
                   Clica(w->cmdConfirma);
                   if (!AtePintar(w)) ++semPintar;
                 },
                 [&] {
                   placaBruta = Unica(QLatin1Char('M'));
                   brutas.push_back(PoeNoPatio(placaBruta, "MENSALISTA", false, Lado::Bruto));
                 },
                 [&] { SaidaLivreBruta(brutas.back(), placaBruta); }});
  if (semPintar) st.SkipWithError("a saída não foi pintada");
  else if (Fechadas(livres) != static_cast<qint64>(livres.size())) st.SkipWithError("uma saída livre não fechou a estadia");
  else if (Fechadas(brutas) != static_cast<qint64>(brutas.size()))
    st.SkipWithError("uma saída livre bruta não fechou a estadia");
  ConfereCaixas(st, caixas);
  FechaJanelas();
}

// The plate of a car entered after the exit desk loaded its list, pasted into
// the plate box and left by Tab, until its stay is painted. The plate is not
// in the list: the desk loads the list again (reconnecting), finds the plate
// there and shows its stay (on the same reconnection); leaving the box
// checks that the stay is still open.
void PlacaNovaBruta(qint64 cod, const QString& placa) {
  Bruto& b = Raw();
  ReconexaoBruta(b);
  b.Faz("BEGIN");
  b.Linhas("SELECT * FROM Movto WHERE ControleSaida = 0");
  b.Faz("COMMIT");
  b.Faz("BEGIN");
  b.Linhas("SELECT * FROM Movto WHERE Placa = ? AND ControleSaida = 0", {placa});
  b.Faz("COMMIT");
  b.Um("SELECT count(*) FROM Movto WHERE CodMovto = ? AND ControleSaida = 0", {cod});
}
void BM_PlacaNovaNaSaida(benchmark::State& st) {
  RoteiroCaixas caixas;
  const int dias = static_cast<int>(st.range(0));
  auto* w = Abre<frmSaida>(dias, PorTecla(Qt::Key_F4));
  std::vector<qint64> novas, brutas;
  QString placaBruta;
  int semPintar = 0, naoMostradas = 0;
  Medidas::Mede(st, QStringLiteral("placa colada de um carro que entrou depois → estadia pintada na saída"), dias,
                {[&] {
                   // The desk with no stay on display and its list of the yard
                   // loaded; the stay cursor, read to its end, holds no read
                   // of the file open while the raw side writes.
                   w->LimpaCampos();
                   w->CarregaLista();
                   rsMovto.Close();
                   const QString placa = Unica(QLatin1Char('N'));
                   novas.push_back(PoeNoPatio(placa, "AVULSO", false, Lado::Programa));
                   QGuiApplication::clipboard()->setText(placa);
                   w->txtPlaca->setFocus(Qt::MouseFocusReason);  // selects the box's text
                   QApplication::processEvents();
                 },
                 [&] {
                   QTest::keySequence(w->txtPlaca, QKeySequence::Paste);
                   QTest::keyClick(w->txtPlaca, Qt::Key_Tab);
                   if (!AtePintar(w)) ++semPintar;
                   if (SaidaAtual::Le().codMovto != novas.back()) ++naoMostradas;
                 },
                 [&] {
                   placaBruta = Unica(QLatin1Char('O'));
                   brutas.push_back(PoeNoPatio(placaBruta, "AVULSO", false, Lado::Bruto));
                 },
                 [&] { PlacaNovaBruta(brutas.back(), placaBruta); }});
  if (naoMostradas) st.SkipWithError("a estadia do carro novo não foi mostrada");
  else if (semPintar) st.SkipWithError("a saída não foi pintada");
  ConfereCaixas(st, caixas);
  FechaJanelas();
}

// "&Confirma" in the withdrawal window with R$ 0,01 typed, until the window
// is painted again. The receipt is left unchecked (no printer here); the box
// "Retirada confirmada" is part of the booking, answered OK by the script.
void BM_ConfirmaRetirada(benchmark::State& st) {
  RoteiroCaixas caixas;
  const QString aviso = QStringLiteral("Retirada confirmada");
  const int dias = static_cast<int>(st.range(0));
  auto* w = Abre<frmSangria>(dias, PorItem(&frmPrincipal::mnuSangria));
  AbreCaixa();
  w->ChkImprime->setChecked(false);
  const qint64 antes = Raw().Um("SELECT Coalesce(ValorRetirada, 0) FROM Caixa ORDER BY CodCaixa LIMIT 1");
  int n = 0, semPintar = 0;
  Medidas::Mede(st, QStringLiteral("\"&Confirma\" na retirada"), dias,
                {[&] {
                   w->txtValor->setText(QStringLiteral("0,01"));
                   QApplication::processEvents();
                 },
                 [&] {
                   Clica(w->cmdConfirma);
                   if (!AtePintar(w)) ++semPintar;
                   ++n;
                 },
                 nullptr, RetiradaBruta});
  const qint64 depois = Raw().Um("SELECT Coalesce(ValorRetirada, 0) FROM Caixa ORDER BY CodCaixa LIMIT 1");
  if (semPintar) st.SkipWithError("a retirada não foi pintada");
  else if (depois - antes != 2LL * n * 100) st.SkipWithError("as retiradas não somaram o que foi retirado");
  ConfereCaixas(st, caixas, aviso, n);
  FechaJanelas();
}

// "&Confirma" in "Baixar Mensalidade" for the next customer (chosen by typing
// the name), until the window is painted again. The question "Deseja baixar
// mensalidade de ...?" is part of the booking: the script answers it "Sim".
// Its three pauses are of zero length (PausasSemEspera).
void BM_BaixaMensalidade(benchmark::State& st) {
  RoteiroCaixas caixas;
  PausasSemEspera pausas;
  const QString pergunta = QStringLiteral("Deseja baixar mensalidade de ");
  RespondeCaixa(caixas, pergunta, QStringLiteral("Sim"));
  const int dias = static_cast<int>(st.range(0));
  auto* w = Abre<frmBaixaMens>(dias, PorItem(&frmPrincipal::mnuBaixarMens));
  AbreCaixa();
  const qint64 historico = Raw().Um("SELECT count(*) FROM HistMensalistas");
  const qint64 clientes = Raw().Um("SELECT count(*) FROM Mensalidades");
  // Both sides book the same customer in an iteration, each counting on its
  // own: a customer with a second plate reads and deletes that plate's
  // orders too, so the two sides meet customers of the same kind.
  qint64 proximo = 0, proximoBruto = 0;
  Mensalista bruto;
  int n = 0, semPintar = 0;
  Medidas::Mede(st, QStringLiteral("\"&Confirma\" em \"Baixar Mensalidade\""), dias,
                {[&] {
                   const qint64 cod = proximo++ % clientes + 1;
                   w->txtCliente->setText(Raw().Texto("SELECT Nome FROM Mensalidades WHERE CodMens = ?", {cod}));
                   QApplication::processEvents();
                 },
                 [&] {
                   Clica(w->cmdConfirma);
                   if (!AtePintar(w)) ++semPintar;
                   ++n;
                 },
                 [&] { bruto = LeMensalista(proximoBruto++ % clientes + 1); }, [&] { MensalidadeBruta(bruto); }});
  const qint64 depois = Raw().Um("SELECT count(*) FROM HistMensalistas");
  if (semPintar) st.SkipWithError("a janela não foi pintada");
  else if (depois - historico != 2LL * n) st.SkipWithError("uma baixa não gravou o histórico");
  ConfereCaixas(st, caixas, pergunta, n);
  FechaJanelas();
}

// "&Baixar Débitos" in the settlement window over a hundred open stays of a
// company, until the window is painted again. The question "Deseja baixar
// fatura convenio de ...?" is part of the booking: the script answers "Sim".
void BM_BaixaConvenio(benchmark::State& st) {
  RoteiroCaixas caixas;
  const QString pergunta = QStringLiteral("Deseja baixar fatura convenio de ");
  RespondeCaixa(caixas, pergunta, QStringLiteral("Sim"));
  const int dias = static_cast<int>(st.range(0));
  auto* w = Abre<frmBaixaConv>(dias, PorItem(&frmPrincipal::mnuBaixaConv));
  AbreCaixa();
  const qint64 conv = GeraTrafego::kConvenioSemEstadias;
  w->Timer1->stop();
  int linha = -1;
  for (int i = 0; i < w->lstConv->count(); ++i)
    if (w->lstConv->item(i)->text().toLongLong() == conv) linha = i;
  if (linha < 0) {
    st.SkipWithError("a empresa não está na lista");
    FechaJanelas();
    return;
  }
  std::vector<qint64> brutas;
  int n = 0, semPintar = 0, naGrade = 0;
  Medidas::Mede(st, QStringLiteral("\"&Baixar Débitos\" de 100 estadias de convênio"), dias,
                {[&] {
                   CemEstadias(conv, Lado::Programa);
                   w->lstConv->setCurrentRow(linha);
                   w->lstConv_Click();
                   // The grid paints what it was filled with from a zero
                   // timer, so a second pass of events: the grid is on screen
                   // before the click, as it is when the attendant clicks
                   // (else its whole paint is timed as part of the booking).
                   QApplication::processEvents();
                   QApplication::processEvents();
                   naGrade += w->GridConv->rowCount() >= 100 ? 1 : 0;
                 },
                 [&] {
                   Clica(w->cmdBaixar);
                   if (!AtePintar(w)) ++semPintar;
                   ++n;
                 },
                 [&] { brutas = CemEstadias(conv, Lado::Bruto); }, [&] { ConvenioBruto(conv, brutas); }});
  if (semPintar) st.SkipWithError("a janela não foi pintada");
  else if (naGrade != n) st.SkipWithError("a grade não listou as 100 estadias");
  else if (Raw().Um("SELECT count(*) FROM MovConvenios WHERE CodConvenio = ?", {conv}) != 0)
    st.SkipWithError("ficaram estadias depois da baixa");
  ConfereCaixas(st, caixas, pergunta, n);
  FechaJanelas();
}

BENCHMARK(BM_ConfirmaPagto)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_SaidaLivre)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_PlacaNovaNaSaida)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_ConfirmaRetirada)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_BaixaMensalidade)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_BaixaConvenio)->Apply(Medidas::Tamanhos);
}  // namespace
