// The desk actions as the windows run them, on database files on disk holding
// 1 month, 2 years and 8 years of traffic (GeraTrafego) with today's yard in
// them; each beside a raw SQLCipher transaction doing the same reads and
// writes with prepared statements (Medidas prints both and their ratio).
#include "Balcao.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <cstdio>
#include <map>
#include <vector>

#include "Bancada.h"
#include "Banco.h"
#include "ConectaADO.h"
#include "Config.h"
#include "CriptoSenha.h"
#include "GeraTrafego.h"
#include "Janelas.h"
#include "Medidas.h"
#include "ModGloboVar.h"
#include "ModEntrada.h"
#include "ModManutencao.h"
#include "Relogio.h"
#include "frmAbreCaixa.h"
#include "frmAdServ.h"
#include "frmCancelaTicket.h"
#include "frmEntrada.h"
#include "frmPrincipal.h"
#include "frmSenha.h"
#include "frmSplash.h"

// ---------------------------------------------------------------- raw connection

void Bruto::Abre(const QString& caminho) {
  // Anything already open is closed first, so a Bruto opened again on another path drops its old
  // handle and the statements prepared on it.
  Fecha();
  // The flags lack SQLITE_OPEN_CREATE, so a missing file throws here instead of producing an empty
  // database.
  if (sqlite3_open_v2(QFile::encodeName(caminho).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    throw ErroBanco(-1, QStringLiteral("Não abriu ") + caminho);
  // The key comes from the configured database password through the same ConexaoBD derivation the
  // program uses, so both connections decrypt the same file; it is set before anything reads the
  // file.
  const QByteArray chave = ConexaoBD::ChaveDerivada(Config::SenhaBanco());
  sqlite3_key(db_, chave.constData(), static_cast<int>(chave.size()));
  // The program's connection uses the same file, so a lock it holds is waited on for up to 5000 ms
  // instead of failing at once with SQLITE_BUSY.
  sqlite3_busy_timeout(db_, 5000);
  // With FULL, every commit syncs to disk, so the timings of the raw transactions include that
  // flush.
  sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
}

// Every cached statement is finalized before the close, since sqlite3_close_v2 keeps the
// connection alive while unfinalized statements remain. With nothing open, only the empty cache is
// cleared.
void Bruto::Fecha() {
  for (auto& [sql, s] : preparados_) sqlite3_finalize(s);
  preparados_.clear();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// When on, the SQL text of each statement is printed to stderr as it starts; when off, the
// callback is removed. Without an open connection it does nothing.
void Bruto::Rastreia(bool ligado) {
  if (!db_) return;
  if (!ligado) {
    sqlite3_trace_v2(db_, 0, nullptr, nullptr);
    return;
  }
  sqlite3_trace_v2(
      db_, SQLITE_TRACE_STMT,
      [](unsigned, void*, void*, void* sql) {
        std::fprintf(stderr, "   %s\n", static_cast<const char*>(sql));
        return 0;
      },
      nullptr);
}

// The statement is prepared on first use and kept in preparados_ under sql, then reused on later
// calls.
sqlite3_stmt* Bruto::S(const char* sql, const Params& p) {
  sqlite3_stmt*& s = preparados_[sql];
  // A failed prepare throws the engine's error code and message with the SQL appended.
  if (!s && sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK)
    throw ErroBanco(sqlite3_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)) + " : " + sql);
  // Reset and clear_bindings return a reused statement to its first row with every parameter NULL,
  // whatever an earlier call left behind.
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  // SQLite numbers parameters from 1, hence i = k + 1: with p = {livre}, livre goes to the first
  // "?".
  for (size_t k = 0; k < p.size(); ++k) {
    const int i = static_cast<int>(k) + 1;
    const QVariant& v = p[k].v;
    // A null variant binds SQL NULL, and Int or LongLong binds a 64-bit integer. Every other type
    // goes through toString as UTF-8 text, so a double 4.5 binds as the text "4.5".
    if (v.isNull()) {
      sqlite3_bind_null(s, i);
    } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
      sqlite3_bind_int64(s, i, v.toLongLong());
    } else {
      const QByteArray b = v.toString().toUtf8();
      // SQLITE_TRANSIENT makes SQLite copy the bytes, which matters because b is destroyed at the
      // end of this block.
      sqlite3_bind_text(s, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    }
  }
  return s;
}

// The statement is stepped to its end, and every column of every row is fetched as text so the
// engine does the conversions a reader would. DoNotOptimize keeps those fetches from being
// dropped. It returns the row count.
int Bruto::Linhas(const char* sql, const Params& p) {
  sqlite3_stmt* s = S(sql, p);
  int n = 0, rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(s); ++c) benchmark::DoNotOptimize(sqlite3_column_text(s, c));
    ++n;
  }
  // The reset comes before the check so the statement is released even when it ended with busy or
  // an error, which then throws.
  sqlite3_reset(s);
  if (rc != SQLITE_DONE) throw ErroBanco(rc, QString::fromUtf8(sqlite3_errmsg(db_)) + " : " + sql);
  return n;
}

// It returns column 0 of the first row as an integer, or 0 when there is no row. A NULL also reads
// as 0, for example max(rowid) on an empty table. The remaining columns of that row are fetched as
// text, like a reader would.
qint64 Bruto::Um(const char* sql, const Params& p) {
  sqlite3_stmt* s = S(sql, p);
  qint64 v = 0;
  if (sqlite3_step(s) == SQLITE_ROW) {
    v = sqlite3_column_int64(s, 0);
    for (int c = 1; c < sqlite3_column_count(s); ++c) benchmark::DoNotOptimize(sqlite3_column_text(s, c));
  }
  sqlite3_reset(s);
  return v;
}

// It returns the first column of the first row as text, or an empty QString when there is no row.
QString Bruto::Texto(const char* sql, const Params& p) {
  sqlite3_stmt* s = S(sql, p);
  QString v;
  if (sqlite3_step(s) == SQLITE_ROW) v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  sqlite3_reset(s);
  return v;
}

// This is for statements run for their effect. A row is accepted as well as DONE, so a statement
// that yields a row does not throw. The reset comes first so the cached statement stays reusable
// after a throw.
void Bruto::Faz(const char* sql, const Params& p) {
  sqlite3_stmt* s = S(sql, p);
  const int rc = sqlite3_step(s);
  sqlite3_reset(s);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW)
    throw ErroBanco(rc, QString::fromUtf8(sqlite3_errmsg(db_)) + " : " + sql);
}

// ---------------------------------------------------------------- the program's side

namespace Balcao {
namespace {
// It maps a traffic size in days to the folder of its working copy. It is shared by Prepara,
// PreparaCopiaNova and Encerra, and built on first use.
std::map<int, QString>& Copias() {
  static std::map<int, QString> c;
  return c;
}
// This is the size the program currently points at, and 0 when none is.
int g_dias = 0;
Bruto g_bruto;
// The counter behind Unica is never reset, so generated plates differ across all benchmarks of one
// run.
qint64 g_sequencia = 0;
}  // namespace

Bruto& Raw() { return g_bruto; }

// The result is the letter plus the counter zero-padded to six digits. The third call, with 'E',
// gives "E000003"; past 999999 the number just grows longer.
QString Unica(QChar letra) {
  return letra + QStringLiteral("%1").arg(++g_sequencia, 6, 10, QLatin1Char('0'));
}

// The modal hook set by Login is removed first, so windows closing here are not handed to it.
void FechaJanelas() {
  Janelas::DefineGanchoModal(nullptr);
  // Windows with a parent (a combo box's popup) are deleted by their owner.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!w->parentWidget()) w->deleteLater();
  // Pending deferred deletes are run now so the windows are really gone before the caller
  // continues; the remaining queued events follow.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The early return keeps the current setup only when the size matches, the connection is open and
// the program still points at this size's copy. Otherwise everything is rebuilt on that copy.
void Prepara(int dias) {
  // Other benchmarks point the program at copies of their own.
  if (g_dias == dias && Conexao.Aberta() && Copias().count(dias) && Config::PastaPrograma() == Copias()[dias]) return;
  // Windows and the program's connection are closed before the folder changes, so nothing keeps
  // using the previous copy.
  FechaJanelas();
  ConectaADO::FechaBanco();
  // A copy is generated once per size and kept until Encerra or PreparaCopiaNova removes it.
  if (!Copias().count(dias)) Copias()[dias] = GeraTrafego::CopiaDeTrabalho(dias);
  const QString pasta = Copias()[dias];
  Config::DefinePastaPrograma(pasta);
  Config::DefineDispositivoImpressora(QDir(pasta).filePath(QStringLiteral("impressora.txt")));
  Config::DefinePastaArquivos(QDir(pasta).filePath(QStringLiteral("ArqCantiluz")));
  // The clock is fixed at the traffic's "now", so dates written by either side fall right after
  // the generated data.
  Relogio::Fixa(GeraTrafego::Agora());
  DefinePausas(false);
  ModGloboVar::OperadorAtual = QString::fromLatin1(GeraTrafego::kOperador);
  // The program's connection is opened first, then the raw one on the same database path of this
  // copy.
  ConectaADO::ConectaBanco();
  g_bruto.Abre(Config::CaminhoBanco());
  g_dias = dias;
}

// This discards this size's copy and generates a fresh one. g_dias is cleared so that Prepara
// cannot take its early return.
void PreparaCopiaNova(int dias) {
  if (Copias().count(dias)) {
    FechaJanelas();
    ConectaADO::FechaBanco();
    g_bruto.Fecha();
    GeraTrafego::RemoveCopia(Copias()[dias]);
    Copias().erase(dias);
    g_dias = 0;
  }
  Prepara(dias);
}

// Windows, both connections and every copy folder are removed, and the map is emptied.
void Encerra() {
  FechaJanelas();
  ConectaADO::FechaBanco();
  g_bruto.Fecha();
  for (const auto& [d, pasta] : Copias()) GeraTrafego::RemoveCopia(pasta);
  Copias().clear();
  g_dias = 0;
}

// The login's CONFIRMA until the program waits for the operator again: the
// splash hands over to the cash opening, which stays open for the float.
void Login() {
  // During the login each modal window goes to this hook. The splash has its timer fired at once
  // instead of waiting for it, and any other window is closed.
  Janelas::DefineGanchoModal([](QWidget* w) {
    if (auto* s = qobject_cast<frmSplash*>(w)) s->Timer1_Timer();
    else w->close();
  });
  frmSenha* s = JanelaUnica<frmSenha>::Atual();
  // The click runs the whole login synchronously, up to the point where the program waits for the
  // operator again.
  s->BT_Click();
  // Windows closed during the login and marked for deferred deletion are deleted now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The login form is filled with the generated user in TX[0] and the password in TX[1].
void AbreLogin() {
  frmSenha* s = JanelaUnica<frmSenha>::Obtem();
  s->TX[0]->setText(QString::fromLatin1(GeraTrafego::kUsuario));
  s->TX[1]->setText(QString::fromLatin1(GeraTrafego::kSenha));
}

// It returns the main window, logging in first when there is none.
frmPrincipal* Principal() {
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Atual();
  if (!p) {
    AbreLogin();
    Login();
    p = JanelaUnica<frmPrincipal>::Atual();
  }
  return p;
}

void AbreCaixa() {
  // A cash row and an open cash period are written through the raw connection only when their
  // tables lack them; existing rows are left as they are. The new cash row holds a movement of 420
  // reais and a float of 100.
  if (Raw().Um("SELECT count(*) FROM Caixa") == 0)
    Raw().Faz("INSERT INTO Caixa (DataCaixa, Operador, ValorDinheiro, ValorCheque, ValorRecebido, ValorTroco, "
              "Movimento, FundoCaixa, ValorRetirada) VALUES (?, ?, 0, 0, 0, 0, ?, ?, 0)",
              {GeraTrafego::Momento(QDateTime(Relogio::Hoje(), QTime(0, 0))), GeraTrafego::kOperador,
               Moeda::DeReais(420), Moeda::DeReais(100)});
  if (Raw().Um("SELECT count(*) FROM MovCaixa WHERE Status = 0") == 0)
    Raw().Faz("INSERT INTO MovCaixa (Operador, Abertura, Movto, Status) VALUES (?, ?, 0, 0)",
              {GeraTrafego::kOperador, GeraTrafego::Momento(Relogio::Agora())});
}

// Events are processed after show and activate, so those are handled before the caller acts on the
// window.
frmPrincipal* PrincipalAtiva() {
  frmPrincipal* p = Principal();
  p->show();
  p->activateWindow();
  QApplication::processEvents();
  return p;
}

// An entry is written through the program's own routine, without its window, and the new stay's
// CodMovto is returned.
qint64 EntradaDoPrograma(const QString& placa) {
  ModEntrada::DadosEntrada d;
  d.placa = placa;
  d.modelo = QStringLiteral("GOL");
  d.cor = QStringLiteral("BRANCO");
  d.operador = QString::fromLatin1(GeraTrafego::kOperador);
  d.momento = Relogio::Agora();
  return ModEntrada::GravaEntrada(d).codMovto;
}

namespace {
// An entry's writes, inside the caller's group: the first free space taken
// (or a new one), the ticket and yard counters raised, the stay written.
qint64 GravaEntradaBruta(Bruto& b, const QString& placa) {
  // One timestamp is used for both DataMov and Entrada.
  const QString agora = GeraTrafego::Momento(Relogio::Agora());
  qint64 vaga = 0;
  // The free space with the lowest rowid is reused. Um gives 0 when none is free, and then a space
  // numbered one past the last is added already taken: with spaces up to 50 all taken, space 51 is
  // inserted.
  const qint64 livre = b.Um("SELECT rowid FROM Vagas WHERE Status = 0 ORDER BY rowid LIMIT 1");
  if (livre) {
    vaga = b.Um("SELECT Vaga FROM Vagas WHERE rowid = ?", {livre});
    b.Faz("UPDATE Vagas SET Status = 1 WHERE rowid = ?", {livre});
  } else {
    vaga = b.Um("SELECT Vaga FROM Vagas ORDER BY rowid DESC LIMIT 1") + 1;
    b.Faz("INSERT INTO Vagas (Vaga, Status) VALUES (?, 1)", {vaga});
  }
  // Both counters are read from the first Contador row and written back one higher, for example
  // UltimoTicket 1233 becomes ticket 1234. The UPDATE has no WHERE, so it sets them on every row.
  const qint64 ticket = b.Um("SELECT UltimoTicket FROM Contador ORDER BY rowid LIMIT 1") + 1;
  const qint64 patio = b.Um("SELECT VeiculosPatio FROM Contador ORDER BY rowid LIMIT 1") + 1;
  b.Faz("UPDATE Contador SET UltimoTicket = ?, VeiculosPatio = ?", {ticket, patio});
  b.Faz("INSERT INTO Movto (DataMov, NTicket, Operador, Placa, Entrada, Modalidade, Moto, ModoCobranca, "
        "VeiculosPatio, Modelo, Cor, Vaga, Pesados, Medios) VALUES (?, ?, ?, ?, ?, 'AVULSO', 0, 'AVULSO', ?, 'GOL', "
        "'BRANCO', ?, 0, 0)",
        {agora, ticket, GeraTrafego::kOperador, placa, agora, patio, vaga});
  // It returns this connection's last inserted rowid, which is the Movto row just written, since
  // the Vagas INSERT came before it.
  return b.Um("SELECT last_insert_rowid()");
}
}  // namespace

// BEGIN IMMEDIATE takes the write lock at the start, so the reads of free space and counters and
// the writes happen under one lock.
qint64 EntradaDoBruto(Bruto& b, const QString& placa) {
  b.Faz("BEGIN IMMEDIATE");
  const qint64 cod = GravaEntradaBruta(b, placa);
  b.Faz("COMMIT");
  return cod;
}

// The last rowid of each of the twenty tables is read, standing in for the cursors the program
// opens.
void UltimasLinhas(Bruto& b) {
  static const char* const kUltimas[] = {
      "SELECT max(rowid) FROM Acesso",       "SELECT max(rowid) FROM Operador",      "SELECT max(rowid) FROM Empresa",
      "SELECT max(rowid) FROM Caixa",        "SELECT max(rowid) FROM Movto",         "SELECT max(rowid) FROM Contador",
      "SELECT max(rowid) FROM Mensalidades", "SELECT max(rowid) FROM MovCaixa",      "SELECT max(rowid) FROM Modelos",
      "SELECT max(rowid) FROM Servicos",     "SELECT max(rowid) FROM ItensServicos", "SELECT max(rowid) FROM SaldoServico",
      "SELECT max(rowid) FROM Vagas",        "SELECT max(rowid) FROM Convenios",     "SELECT max(rowid) FROM MovConvenios",
      "SELECT max(rowid) FROM Cores",        "SELECT max(rowid) FROM Despesa",       "SELECT max(rowid) FROM HistServicos",
      "SELECT max(rowid) FROM HistMensalistas", "SELECT max(rowid) FROM HistConvenio"};
  for (const char* sql : kUltimas) b.Um(sql);
}

void ReconexaoBruta(Bruto& b) {
  // The schema version is read first, then the last-row reads.
  b.Um("PRAGMA schema_version");
  UltimasLinhas(b);
}
}  // namespace Balcao

// ---------------------------------------------------------------- benchmarks

namespace {
using namespace Balcao;

// Deferred deletes are processed straight after the close, so a window that deletes itself on
// close is gone before the next step.
void Fecha(QWidget* w) {
  if (!w) return;
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The raw login: the password check, the housekeeping, ending the previous
// operator's shift (his open period closed, the cash totals emptied) and
// recording the operator, in one transaction.
void LoginBruto() {
  Bruto& b = Raw();
  // The first hash by CodAcesso is verified, so the raw login includes the same password check.
  const QString hash =
      b.Texto("SELECT Senha FROM Acesso WHERE Usuario = ? ORDER BY CodAcesso", {GeraTrafego::kUsuario});
  // DoNotOptimize keeps the check's result from being discarded.
  benchmark::DoNotOptimize(CriptoSenha::ConfereSenha(QString::fromLatin1(GeraTrafego::kSenha), hash));
  const QDateTime agora = Relogio::Agora();
  b.Faz("BEGIN IMMEDIATE");
  b.Um("SELECT Operador, TipoAcesso FROM Operador ORDER BY rowid LIMIT 1");
  b.Um("SELECT Nome FROM Empresa ORDER BY rowid LIMIT 1");
  b.Um("SELECT UltimoTicket, UltimoPedido FROM Contador ORDER BY rowid LIMIT 1");
  b.Um("SELECT Codigo FROM Despesa ORDER BY rowid DESC LIMIT 1");
  // The cleanup SQL is converted to UTF-8 once, on the first call, and the same buffers are passed
  // to S each time. Pairing limpeza[i] with comandos[i] relies on Limpeza returning the same
  // commands in the same order on every call, with only their parameters changing.
  static std::vector<QByteArray> limpeza;
  const auto comandos = ModManutencao::Limpeza(agora);
  if (limpeza.empty())
    for (const auto& c : comandos) limpeza.push_back(c.sql.toUtf8());
  for (size_t i = 0; i < comandos.size(); ++i) b.Faz(limpeza[i].constData(), comandos[i].parametros);
  // Only the operator's oldest open period is closed.
  b.Faz("UPDATE MovCaixa SET Fechamento = ?, Status = 1 WHERE CodMovCaixa = (SELECT min(CodMovCaixa) FROM MovCaixa "
        "WHERE Operador = ? AND Status = 0)",
        {GeraTrafego::Momento(agora), GeraTrafego::kOperador});
  // Every row of Caixa is deleted.
  b.Faz("DELETE FROM Caixa");
  // Without a WHERE, every Operador row gets this operator, the access time and TOTAL.
  b.Faz("UPDATE Operador SET Operador = ?, DataAcesso = ?, TipoAcesso = 'TOTAL'",
        {GeraTrafego::kOperador, GeraTrafego::Momento(agora)});
  b.Faz("COMMIT");
}

// range(0) is the traffic size in days. Mede receives four steps: a setup before the program's
// action, that action, a setup before the raw action (null when there is none) and the raw action.
void BM_Login(benchmark::State& st) {
  RoteiroCaixas caixas;
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  Medidas::Mede(st, QStringLiteral("login (CONFIRMA, com Argon2id)"), dias,
                {[] {
                   // Each round starts with no windows and a filled login form, so the timed step
                   // is Login alone.
                   FechaJanelas();
                   AbreLogin();
                 },
                 [] { Login(); }, nullptr, LoginBruto});
  // Once the rounds are over, a missing main window marks the benchmark as failed.
  if (!JanelaUnica<frmPrincipal>::Atual()) st.SkipWithError("o login não abriu a janela principal");
  Bancada::ConfereCaixas(st, caixas);
  FechaJanelas();
}

// The same login with the user's password stored at the cheapest hash cost:
// what the login costs beyond the key derivation.
void BM_LoginSemDerivacao(benchmark::State& st) {
  RoteiroCaixas caixas;
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  // The stored hash is kept so it can be restored at the end, because the copy is reused by the
  // later benchmarks.
  const QString antes = Raw().Texto("SELECT Senha FROM Acesso WHERE Usuario = ?", {GeraTrafego::kUsuario});
  // The minimum cost is on only while this password is hashed, then switched off again.
  CriptoSenha::DefineCustoMinimo(true);
  Raw().Faz("UPDATE Acesso SET Senha = ? WHERE Usuario = ?",
            {CriptoSenha::CriptografaSenha(QString::fromLatin1(GeraTrafego::kSenha)), GeraTrafego::kUsuario});
  CriptoSenha::DefineCustoMinimo(false);
  Medidas::Mede(st, QStringLiteral("  login sem a derivação (senha de custo mínimo)"), dias,
                {[] {
                   FechaJanelas();
                   AbreLogin();
                 },
                 [] { Login(); }, nullptr, LoginBruto});
  if (!JanelaUnica<frmPrincipal>::Atual()) st.SkipWithError("o login não abriu a janela principal");
  Bancada::ConfereCaixas(st, caixas);
  FechaJanelas();
  // The original hash is put back, so the other benchmarks on this copy verify at full cost.
  Raw().Faz("UPDATE Acesso SET Senha = ? WHERE Usuario = ?", {antes, GeraTrafego::kUsuario});
}

// Only the Argon2id check against the stored hash is timed, with no window and no other database
// work.
void BM_VerificaSenha(benchmark::State& st) {
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  const QString hash = Raw().Texto("SELECT Senha FROM Acesso WHERE Usuario = ?", {GeraTrafego::kUsuario});
  Medidas::Mede(st, QStringLiteral("  dele, a verificação Argon2id da senha"), dias,
                {nullptr, [&] { benchmark::DoNotOptimize(CriptoSenha::ConfereSenha(GeraTrafego::kSenha, hash)); },
                 nullptr, nullptr});
}

void EntradaBruto() {
  Bruto& b = Raw();
  ReconexaoBruta(b);  // the window's load reconnects
  // These are the reads the entry window makes on load: models, counters, the number of spaces,
  // the first free space and the cash.
  b.Linhas("SELECT Modelos FROM Modelos");
  b.Um("SELECT UltimoTicket, VeiculosPatio FROM Contador");
  b.Um("SELECT count(*) FROM Vagas");
  b.Um("SELECT Vaga FROM Vagas WHERE Status = 0 ORDER BY rowid LIMIT 1");
  b.Um("SELECT Movimento, FundoCaixa FROM Caixa ORDER BY rowid LIMIT 1");
}

// Each round first closes the entry window, so every open builds it again.
void BM_AbreEntrada(benchmark::State& st) {
  RoteiroCaixas caixas;
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  Principal();
  Medidas::Mede(st, QStringLiteral("abrir a entrada"), dias,
                {[] { Fecha(JanelaUnica<frmEntrada>::Atual()); },
                 [] { Janelas::MostraFilho(JanelaUnica<frmEntrada>::Obtem()); }, nullptr, EntradaBruto});
  Bancada::ConfereCaixas(st, caixas);
  FechaJanelas();
}

void PlacaBruto(const QString& placa) {
  Bruto& b = Raw();
  // The model and colour come from the plate's first stay, then the monthly holder's data where
  // the plate is either of its two plates.
  b.Um("SELECT Modelo, Cor FROM Movto WHERE rowid = (SELECT min(rowid) FROM Movto WHERE Placa = ?)", {placa});
  b.Um("SELECT Marca, DataVencto FROM Mensalidades WHERE Placa = ? OR Placa2 = ? ORDER BY CodMens LIMIT 1",
       {placa, placa});
}

// The entry window is opened once, outside the rounds. Each round types the plate untimed and
// times only the step of leaving the field.
void SaiDaPlaca(benchmark::State& st, const QString& nome, const QString& placa) {
  RoteiroCaixas caixas;
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  Principal();
  frmEntrada* e = JanelaUnica<frmEntrada>::Obtem();
  Janelas::MostraFilho(e);
  Medidas::Mede(st, nome, dias,
                {[&] { e->txtPlaca->setText(placa); }, [&] { e->txtPlaca_LostFocus(); }, nullptr,
                 [&] { PlacaBruto(placa); }});
  // A known plate must fill lblCor from its first stay; otherwise the benchmark fails.
  if (placa == GeraTrafego::PlacaConhecida() && e->lblCor->text().isEmpty())
    st.SkipWithError("a placa conhecida não trouxe a cor da primeira estadia");
  Bancada::ConfereCaixas(st, caixas);
  FechaJanelas();
}
void BM_PlacaNova(benchmark::State& st) { SaiDaPlaca(st, QStringLiteral("sair da placa (placa nova)"), GeraTrafego::PlacaNova()); }
void BM_PlacaConhecida(benchmark::State& st) {
  SaiDaPlaca(st, QStringLiteral("sair da placa (placa conhecida)"), GeraTrafego::PlacaConhecida());
}

// The plate's open stays are counted and the entry is written in one transaction. After the commit
// the open stays are read back, as the desk does when it repaints.
void ConfirmaBruto(const QString& placa) {
  Bruto& b = Raw();
  b.Faz("BEGIN IMMEDIATE");
  b.Um("SELECT count(*) FROM Movto WHERE Placa = ? AND ControleSaida = 0", {placa});
  GravaEntradaBruta(b, placa);
  b.Faz("COMMIT");
  b.Linhas("SELECT * FROM Movto WHERE Placa = ? AND ControleSaida = 0", {placa});
}

// How many of these plates have exactly one stay open (the entry booked).
size_t ComUmaEstadia(const std::vector<QString>& placas) {
  size_t n = 0;
  // A plate counts only with exactly one open stay, so a plate booked twice also counts as a
  // failure.
  for (const QString& p : placas)
    n += Raw().Um("SELECT count(*) FROM Movto WHERE Placa = ? AND ControleSaida = 0", {p}) == 1 ? 1 : 0;
  return n;
}

// "Confirma" of the entry desk, until the desk is painted again; its four
// messages are each put on the screen (PausasSemEspera). Each entry, the
// program's and the raw one, must leave its plate with one open stay, and no
// box may come up (a refused or failed entry is not timed as a booking).
void BM_ConfirmaEntrada(benchmark::State& st) {
  RoteiroCaixas caixas;
  Bancada::PausasSemEspera pausas;
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  Principal();
  frmEntrada* e = JanelaUnica<frmEntrada>::Obtem();
  Janelas::MostraFilho(e);
  std::vector<QString> placas, brutas;
  int semBotao = 0, semPintar = 0;
  // Every round uses a fresh 'E' plate for the program and a fresh 'R' plate for the raw side, so
  // the two sides never share a plate.
  Medidas::Mede(st, QStringLiteral("confirmar uma entrada"), dias,
                {[&] {
                   // A new entry, its plate and leaving the field are all untimed; events are
                   // processed so the desk is settled before the timed click.
                   e->cmdNovaEntrada_Click();
                   placas.push_back(Unica(QLatin1Char('E')));
                   e->txtPlaca->setText(placas.back());
                   e->txtPlaca_LostFocus();
                   QApplication::processEvents();
                 },
                 [&] { Bancada::ClicaAtePintar(e->cmdConfirma, e, semBotao, semPintar); },
                 [&] { brutas.push_back(Unica(QLatin1Char('R'))); }, [&] { ConfirmaBruto(brutas.back()); }});
  // Only the first failing check is reported. semBotao and semPintar are the counters
  // ClicaAtePintar was given by reference.
  if (semBotao) st.SkipWithError("\"Confirma\" não estava ligado");
  else if (semPintar) st.SkipWithError("a entrada não foi pintada");
  else if (ComUmaEstadia(placas) != placas.size()) st.SkipWithError("uma entrada não gravou a estadia");
  else if (ComUmaEstadia(brutas) != brutas.size()) st.SkipWithError("uma entrada bruta não gravou a estadia");
  Bancada::ConfereCaixas(st, caixas);
  FechaJanelas();
}

void ServicosBruto() {
  Bruto& b = Raw();
  ReconexaoBruta(b);  // the window's load reconnects
  // These are the reads the services window makes on load.
  b.Um("SELECT count(*) FROM Servicos");
  b.Um("SELECT min(rowid) FROM Movto WHERE ControleSaida = 0");
  b.Um("SELECT UltimoPedido FROM Contador");
  b.Linhas("SELECT Placa FROM Movto WHERE ControleSaida = 0");
}

void BM_AbreServicos(benchmark::State& st) {
  RoteiroCaixas caixas;
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  // The main window is taken before the rounds and captured by value for the timed click.
  frmPrincipal* p = Principal();
  Medidas::Mede(st, QStringLiteral("abrir os serviços"), dias,
                {[] { Fecha(JanelaUnica<frmAdServ>::Atual()); }, [p] { p->mnuAdServ_Click(); }, nullptr,
                 ServicosBruto});
  if (!JanelaUnica<frmAdServ>::Atual()) st.SkipWithError("a janela de serviços não abriu");
  Bancada::ConfereCaixas(st, caixas);
  FechaJanelas();
}

void ListaCancelamentoBruto() {
  ReconexaoBruta(Raw());  // the window's load reconnects
  // The open stays in code order, as the cancellation list shows them.
  Raw().Linhas("SELECT CodMovto, NTicket, Placa, Modelo FROM Movto WHERE ControleSaida = 0 ORDER BY CodMovto");
}

void BM_AbreCancelamento(benchmark::State& st) {
  RoteiroCaixas caixas;
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  Principal();
  Medidas::Mede(st, QStringLiteral("abrir o cancelamento de ticket"), dias,
                {[] { Fecha(JanelaUnica<frmCancelaTicket>::Atual()); },
                 [] { Janelas::MostraFilho(JanelaUnica<frmCancelaTicket>::Obtem()); }, nullptr,
                 ListaCancelamentoBruto});
  Bancada::ConfereCaixas(st, caixas);
  FechaJanelas();
}

void CancelaBruto(qint64 codMovto) {
  Bruto& b = Raw();
  // The plate is read before the transaction and used for the service-balance check inside it.
  const QString placa = b.Texto("SELECT Placa FROM Movto WHERE CodMovto = ?", {codMovto});
  b.Faz("BEGIN IMMEDIATE");
  b.Um("SELECT count(*) FROM SaldoServico WHERE Placa = ?", {placa});
  // Um returns Vaga, the first of the two columns, and 0 when the stay is no longer open.
  const qint64 vaga = b.Um("SELECT Vaga, Modalidade FROM Movto WHERE CodMovto = ? AND ControleSaida = 0", {codMovto});
  b.Faz("UPDATE Movto SET Saida = ?, Permanencia = 'CANCELADO', Cancelados = 1, ControleSaida = 1 WHERE CodMovto = ?",
        {GeraTrafego::Momento(Relogio::Agora()), codMovto});
  b.Faz("UPDATE Vagas SET Status = 0 WHERE Vaga = ?", {vaga});
  // The yard count drops by one on every Contador row.
  b.Faz("UPDATE Contador SET VeiculosPatio = VeiculosPatio - 1");
  b.Faz("COMMIT");
}

// How many of these stays are cancelled.
size_t Canceladas(const std::vector<qint64>& cods) {
  size_t n = 0;
  // A stay counts only when it carries all four cancellation marks.
  for (qint64 c : cods)
    n += Raw().Um("SELECT count(*) FROM Movto WHERE CodMovto = ? AND ControleSaida = 1 AND Cancelados = 1 AND "
                  "Permanencia = 'CANCELADO'",
                  {c});
  return n;
}

// "&Confirma" of the ticket cancellation, until the window is painted again;
// its two messages are each put on the screen (PausasSemEspera). The stay to
// cancel comes in a moment before (no services), written by the side that
// cancels it. Each stay, the program's and the raw one, must be cancelled,
// and no box may come up (a refusal is not timed as a cancellation).
void BM_ConfirmaCancelamento(benchmark::State& st) {
  RoteiroCaixas caixas;
  Bancada::PausasSemEspera pausas;
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  Principal();
  frmCancelaTicket* c = nullptr;
  std::vector<qint64> canceladas, brutas;
  int semBotao = 0, semPintar = 0;
  // The program's stay comes from EntradaDoPrograma and the raw one from EntradaDoBruto with a 'K'
  // plate. Each side then cancels its own stay, and the raw side always cancels its newest.
  Medidas::Mede(st, QStringLiteral("confirmar um cancelamento"), dias,
                {[&] {
                   // The old cancel window is closed before the new stay is written. The stay's
                   // ticket number is then read through the program's connection and typed into
                   // the search.
                   Fecha(JanelaUnica<frmCancelaTicket>::Atual());
                   const QString placa = Unica(QLatin1Char('C'));
                   canceladas.push_back(EntradaDoPrograma(placa));
                   const QString ticket =
                       Conexao.Valor("Select NTicket From Movto Where CodMovto = ?", {canceladas.back()}).toString();
                   c = JanelaUnica<frmCancelaTicket>::Obtem();
                   Janelas::MostraFilho(c);
                   c->txtPesquisa->setText(ticket);
                   // The typed number selects the first open stay whose ticket
                   // begins with it: an older "1234" comes before a new "123",
                   // and ticket numbers start again at 1 after 10000. The
                   // attendant then picks the stay on the list, by its plate.
                   for (int i = c->List1->count() - 1; i >= 0 && c->txtPlaca->text() != placa; --i)
                     c->List1->setCurrentRow(i);
                   // The loop above walks the list from its bottom row up until the plate field
                   // shows the new plate. Pending events are then processed, so the selection has
                   // settled before the timed click.
                   Bancada::AtePintar(c);
                   QApplication::processEvents();
                 },
                 [&] { Bancada::ClicaAtePintar(c->cmdConfirma, c, semBotao, semPintar); },
                 [&] { brutas.push_back(EntradaDoBruto(Raw(), Unica(QLatin1Char('K')))); },
                 [&] { CancelaBruto(brutas.back()); }});
  if (semBotao) st.SkipWithError("\"&Confirma\" não estava ligado");
  else if (semPintar) st.SkipWithError("o cancelamento não foi pintado");
  else if (Canceladas(canceladas) != canceladas.size()) st.SkipWithError("um cancelamento não cancelou a estadia");
  else if (Canceladas(brutas) != brutas.size()) st.SkipWithError("um cancelamento bruto não cancelou a estadia");
  Bancada::ConfereCaixas(st, caixas);
  FechaJanelas();
}

// The reconnect the windows make at load, on the connection the program
// keeps (its page cache and prepared statements with it): the cursors closed
// and opened again; beside the same reads on the raw connection, also kept.
void BM_Reconecta(benchmark::State& st) {
  RoteiroCaixas caixas;
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  Principal();
  // The handle is kept so that any round where ConectaBanco replaced the connection adds to
  // trocas.
  sqlite3* mantida = Conexao.Handle();
  int trocas = 0;
  // Calling ConectaBanco on an open connection is what the timed step measures.
  Medidas::Mede(st, QStringLiteral("reconectar (conexão mantida)"), dias,
                {[&] { trocas += Conexao.Handle() != mantida ? 1 : 0; }, [] { ConectaADO::ConectaBanco(); }, nullptr,
                 [] { ReconexaoBruta(Raw()); }});
  // Failure is reported when a different handle was seen in any round or at the end.
  if (trocas || Conexao.Handle() != mantida) st.SkipWithError("a reconexão abriu outra conexão");
  Bancada::ConfereCaixas(st, caixas);
  FechaJanelas();
}

// The connection opened again after it was closed (as after a backup): the
// open, the schema read and the twenty cursors; beside a raw connection
// opened afresh doing the same reads. The closes are not timed.
void BM_AbreConexao(benchmark::State& st) {
  RoteiroCaixas caixas;
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  Principal();
  // A separate raw connection keeps g_bruto open. It is closed untimed in each round and opened
  // afresh in the timed step.
  Bruto nova;
  Medidas::Mede(st, QStringLiteral("abrir a conexão (fechada antes)"), dias,
                {[] { ConectaADO::FechaBanco(); }, [] { ConectaADO::ConectaBanco(); }, [&] { nova.Fecha(); },
                 [&] {
                   nova.Abre(Config::CaminhoBanco());
                   nova.Um("PRAGMA schema_version");
                   nova.Linhas("SELECT type, name, sql FROM sqlite_master WHERE type IN ('table', 'index')");
                   // A negative cache_size is in KiB, so this asks for 8192 KiB of page cache.
                   nova.Faz("PRAGMA cache_size=-8192");
                   UltimasLinhas(nova);
                 }});
  if (!Conexao.Aberta()) st.SkipWithError("a conexão não abriu");
  Bancada::ConfereCaixas(st, caixas);
  FechaJanelas();
}

// Every benchmark runs over the sizes Medidas::Tamanhos applies. The login alone gets a minimum
// time of 0.5 s per size.
BENCHMARK(BM_Login)->Apply(Medidas::Tamanhos)->MinTime(0.5);
BENCHMARK(BM_LoginSemDerivacao)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_VerificaSenha)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_AbreEntrada)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_PlacaNova)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_PlacaConhecida)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_ConfirmaEntrada)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_AbreServicos)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_AbreCancelamento)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_ConfirmaCancelamento)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_Reconecta)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_AbreConexao)->Apply(Medidas::Tamanhos);
}  // namespace
