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
#include <map>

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
  Fecha();
  if (sqlite3_open_v2(QFile::encodeName(caminho).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    throw ErroBanco(-1, QStringLiteral("Não abriu ") + caminho);
  const QByteArray chave = ConexaoBD::ChaveDerivada(Config::SenhaBanco());
  sqlite3_key(db_, chave.constData(), static_cast<int>(chave.size()));
  sqlite3_busy_timeout(db_, 5000);
  sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
}

void Bruto::Fecha() {
  for (auto& [sql, s] : preparados_) sqlite3_finalize(s);
  preparados_.clear();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

sqlite3_stmt* Bruto::S(const char* sql, const Params& p) {
  sqlite3_stmt*& s = preparados_[sql];
  if (!s && sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK)
    throw ErroBanco(sqlite3_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)) + " : " + sql);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  for (size_t k = 0; k < p.size(); ++k) {
    const int i = static_cast<int>(k) + 1;
    const QVariant& v = p[k].v;
    if (v.isNull()) {
      sqlite3_bind_null(s, i);
    } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
      sqlite3_bind_int64(s, i, v.toLongLong());
    } else {
      const QByteArray b = v.toString().toUtf8();
      sqlite3_bind_text(s, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    }
  }
  return s;
}

int Bruto::Linhas(const char* sql, const Params& p) {
  sqlite3_stmt* s = S(sql, p);
  int n = 0, rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(s); ++c) benchmark::DoNotOptimize(sqlite3_column_text(s, c));
    ++n;
  }
  sqlite3_reset(s);
  if (rc != SQLITE_DONE) throw ErroBanco(rc, QString::fromUtf8(sqlite3_errmsg(db_)) + " : " + sql);
  return n;
}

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

QString Bruto::Texto(const char* sql, const Params& p) {
  sqlite3_stmt* s = S(sql, p);
  QString v;
  if (sqlite3_step(s) == SQLITE_ROW) v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  sqlite3_reset(s);
  return v;
}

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
std::map<int, QString>& Copias() {
  static std::map<int, QString> c;
  return c;
}
int g_dias = 0;
Bruto g_bruto;
qint64 g_sequencia = 0;
}  // namespace

Bruto& Raw() { return g_bruto; }

QString Unica(QChar letra) {
  return letra + QStringLiteral("%1").arg(++g_sequencia, 6, 10, QLatin1Char('0'));
}

void FechaJanelas() {
  Janelas::DefineGanchoModal(nullptr);
  // Windows with a parent (a combo box's popup) are deleted by their owner.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!w->parentWidget()) w->deleteLater();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

void Prepara(int dias) {
  // Other benchmarks point the program at copies of their own.
  if (g_dias == dias && Conexao.Aberta() && Copias().count(dias) && Config::PastaPrograma() == Copias()[dias]) return;
  FechaJanelas();
  ConectaADO::FechaBanco();
  if (!Copias().count(dias)) Copias()[dias] = GeraTrafego::CopiaDeTrabalho(dias);
  const QString pasta = Copias()[dias];
  Config::DefinePastaPrograma(pasta);
  Config::DefineDispositivoImpressora(QDir(pasta).filePath(QStringLiteral("impressora.txt")));
  Config::DefinePastaArquivos(QDir(pasta).filePath(QStringLiteral("ArqCantiluz")));
  Relogio::Fixa(GeraTrafego::Agora());
  DefinePausas(false);
  ModGloboVar::OperadorAtual = QString::fromLatin1(GeraTrafego::kOperador);
  ConectaADO::ConectaBanco();
  g_bruto.Abre(Config::CaminhoBanco());
  g_dias = dias;
}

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
  Janelas::DefineGanchoModal([](QWidget* w) {
    if (auto* s = qobject_cast<frmSplash*>(w)) s->Timer1_Timer();
    else w->close();
  });
  frmSenha* s = JanelaUnica<frmSenha>::Atual();
  s->BT_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AbreLogin() {
  frmSenha* s = JanelaUnica<frmSenha>::Obtem();
  s->TX[0]->setText(QString::fromLatin1(GeraTrafego::kUsuario));
  s->TX[1]->setText(QString::fromLatin1(GeraTrafego::kSenha));
}

frmPrincipal* Principal() {
  frmPrincipal* p = JanelaUnica<frmPrincipal>::Atual();
  if (!p) {
    AbreLogin();
    Login();
    p = JanelaUnica<frmPrincipal>::Atual();
  }
  return p;
}

frmPrincipal* PrincipalAtiva() {
  frmPrincipal* p = Principal();
  p->show();
  p->activateWindow();
  QApplication::processEvents();
  return p;
}
}  // namespace Balcao

// ---------------------------------------------------------------- benchmarks

namespace {
using namespace Balcao;

void Fecha(QWidget* w) {
  if (!w) return;
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The raw login: the password check, the housekeeping, closing the previous
// operator's open period and recording the operator, in one transaction.
void LoginBruto() {
  Bruto& b = Raw();
  const QString hash =
      b.Texto("SELECT Senha FROM Acesso WHERE Usuario = ? ORDER BY CodAcesso", {GeraTrafego::kUsuario});
  benchmark::DoNotOptimize(CriptoSenha::ConfereSenha(QString::fromLatin1(GeraTrafego::kSenha), hash));
  const QDateTime agora = Relogio::Agora();
  b.Faz("BEGIN IMMEDIATE");
  b.Um("SELECT Operador, TipoAcesso FROM Operador ORDER BY rowid LIMIT 1");
  b.Um("SELECT Nome FROM Empresa ORDER BY rowid LIMIT 1");
  b.Um("SELECT UltimoTicket, UltimoPedido FROM Contador ORDER BY rowid LIMIT 1");
  b.Um("SELECT Codigo FROM Despesa ORDER BY rowid DESC LIMIT 1");
  static std::vector<QByteArray> limpeza;
  const auto comandos = ModManutencao::Limpeza(agora);
  if (limpeza.empty())
    for (const auto& c : comandos) limpeza.push_back(c.sql.toUtf8());
  for (size_t i = 0; i < comandos.size(); ++i) b.Faz(limpeza[i].constData(), comandos[i].parametros);
  b.Faz("UPDATE MovCaixa SET Fechamento = ?, Status = 1 WHERE CodMovCaixa = (SELECT min(CodMovCaixa) FROM MovCaixa "
        "WHERE Operador = ? AND Status = 0)",
        {GeraTrafego::Momento(agora), GeraTrafego::kOperador});
  b.Faz("UPDATE Operador SET Operador = ?, DataAcesso = ?, TipoAcesso = 'TOTAL'",
        {GeraTrafego::kOperador, GeraTrafego::Momento(agora)});
  b.Faz("COMMIT");
}

void BM_Login(benchmark::State& st) {
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  Medidas::Mede(st, QStringLiteral("login (CONFIRMA, com Argon2id)"), dias,
                {[] {
                   FechaJanelas();
                   AbreLogin();
                 },
                 [] { Login(); }, nullptr, LoginBruto});
  FechaJanelas();
}

// The same login with the user's password stored at the cheapest hash cost:
// what the login costs beyond the key derivation.
void BM_LoginSemDerivacao(benchmark::State& st) {
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  const QString antes = Raw().Texto("SELECT Senha FROM Acesso WHERE Usuario = ?", {GeraTrafego::kUsuario});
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
  FechaJanelas();
  Raw().Faz("UPDATE Acesso SET Senha = ? WHERE Usuario = ?", {antes, GeraTrafego::kUsuario});
}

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
  b.Linhas("SELECT Modelos FROM Modelos");
  b.Um("SELECT UltimoTicket, VeiculosPatio FROM Contador");
  b.Um("SELECT count(*) FROM Vagas");
  b.Um("SELECT Vaga FROM Vagas WHERE Status = 0 ORDER BY rowid LIMIT 1");
  b.Um("SELECT Movimento, FundoCaixa FROM Caixa ORDER BY rowid LIMIT 1");
}

void BM_AbreEntrada(benchmark::State& st) {
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  Principal();
  Medidas::Mede(st, QStringLiteral("abrir a entrada"), dias,
                {[] { Fecha(JanelaUnica<frmEntrada>::Atual()); },
                 [] { Janelas::MostraFilho(JanelaUnica<frmEntrada>::Obtem()); }, nullptr, EntradaBruto});
  FechaJanelas();
}

void PlacaBruto(const QString& placa) {
  Bruto& b = Raw();
  b.Um("SELECT Modelo, Cor FROM Movto WHERE rowid = (SELECT min(rowid) FROM Movto WHERE Placa = ?)", {placa});
  b.Um("SELECT Marca, DataVencto FROM Mensalidades WHERE Placa = ? OR Placa2 = ? ORDER BY CodMens LIMIT 1",
       {placa, placa});
}

void SaiDaPlaca(benchmark::State& st, const QString& nome, const QString& placa) {
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  Principal();
  frmEntrada* e = JanelaUnica<frmEntrada>::Obtem();
  Janelas::MostraFilho(e);
  Medidas::Mede(st, nome, dias,
                {[&] { e->txtPlaca->setText(placa); }, [&] { e->txtPlaca_LostFocus(); }, nullptr,
                 [&] { PlacaBruto(placa); }});
  if (placa == GeraTrafego::PlacaConhecida() && e->lblCor->text().isEmpty())
    st.SkipWithError("a placa conhecida não trouxe a cor da primeira estadia");
  FechaJanelas();
}
void BM_PlacaNova(benchmark::State& st) { SaiDaPlaca(st, QStringLiteral("sair da placa (placa nova)"), GeraTrafego::PlacaNova()); }
void BM_PlacaConhecida(benchmark::State& st) {
  SaiDaPlaca(st, QStringLiteral("sair da placa (placa conhecida)"), GeraTrafego::PlacaConhecida());
}

void ConfirmaBruto(const QString& placa) {
  Bruto& b = Raw();
  const QString agora = GeraTrafego::Momento(Relogio::Agora());
  b.Faz("BEGIN IMMEDIATE");
  b.Um("SELECT count(*) FROM Movto WHERE Placa = ? AND ControleSaida = 0", {placa});
  qint64 vaga = 0;
  const qint64 livre = b.Um("SELECT rowid FROM Vagas WHERE Status = 0 ORDER BY rowid LIMIT 1");
  if (livre) {
    vaga = b.Um("SELECT Vaga FROM Vagas WHERE rowid = ?", {livre});
    b.Faz("UPDATE Vagas SET Status = 1 WHERE rowid = ?", {livre});
  } else {
    vaga = b.Um("SELECT Vaga FROM Vagas ORDER BY rowid DESC LIMIT 1") + 1;
    b.Faz("INSERT INTO Vagas (Vaga, Status) VALUES (?, 1)", {vaga});
  }
  const qint64 ticket = b.Um("SELECT UltimoTicket FROM Contador ORDER BY rowid LIMIT 1") + 1;
  const qint64 patio = b.Um("SELECT VeiculosPatio FROM Contador ORDER BY rowid LIMIT 1") + 1;
  b.Faz("UPDATE Contador SET UltimoTicket = ?, VeiculosPatio = ?", {ticket, patio});
  b.Faz("INSERT INTO Movto (DataMov, NTicket, Operador, Placa, Entrada, Modalidade, Moto, ModoCobranca, "
        "VeiculosPatio, Modelo, Cor, Vaga, Pesados, Medios) VALUES (?, ?, ?, ?, ?, 'AVULSO', 0, 'AVULSO', ?, 'GOL', "
        "'BRANCO', ?, 0, 0)",
        {agora, ticket, GeraTrafego::kOperador, placa, agora, patio, vaga});
  b.Faz("COMMIT");
  b.Linhas("SELECT * FROM Movto WHERE Placa = ? AND ControleSaida = 0", {placa});
}

// "Confirma" of the entry desk, until the desk is painted again; its four
// messages are each put on the screen (PausasSemEspera).
void BM_ConfirmaEntrada(benchmark::State& st) {
  Bancada::PausasSemEspera pausas;
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  Principal();
  frmEntrada* e = JanelaUnica<frmEntrada>::Obtem();
  Janelas::MostraFilho(e);
  QString bruta;
  int semBotao = 0, semPintar = 0;
  Medidas::Mede(st, QStringLiteral("confirmar uma entrada"), dias,
                {[&] {
                   e->cmdNovaEntrada_Click();
                   e->txtPlaca->setText(Unica(QLatin1Char('E')));
                   e->txtPlaca_LostFocus();
                   QApplication::processEvents();
                 },
                 [&] { Bancada::ClicaAtePintar(e->cmdConfirma, e, semBotao, semPintar); },
                 [&] { bruta = Unica(QLatin1Char('R')); }, [&] { ConfirmaBruto(bruta); }});
  if (semBotao) st.SkipWithError("\"Confirma\" não estava ligado");
  else if (semPintar) st.SkipWithError("a entrada não foi pintada");
  FechaJanelas();
}

void ServicosBruto() {
  Bruto& b = Raw();
  b.Um("SELECT count(*) FROM Servicos");
  b.Um("SELECT min(rowid) FROM Movto WHERE ControleSaida = 0");
  b.Um("SELECT UltimoPedido FROM Contador");
  b.Linhas("SELECT Placa FROM Movto WHERE ControleSaida = 0");
}

void BM_AbreServicos(benchmark::State& st) {
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  frmPrincipal* p = Principal();
  Medidas::Mede(st, QStringLiteral("abrir os serviços"), dias,
                {[] { Fecha(JanelaUnica<frmAdServ>::Atual()); }, [p] { p->mnuAdServ_Click(); }, nullptr,
                 ServicosBruto});
  if (!JanelaUnica<frmAdServ>::Atual()) st.SkipWithError("a janela de serviços não abriu");
  FechaJanelas();
}

void ListaCancelamentoBruto() {
  Raw().Linhas("SELECT CodMovto, NTicket, Placa, Modelo FROM Movto WHERE ControleSaida = 0 ORDER BY CodMovto");
}

void BM_AbreCancelamento(benchmark::State& st) {
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  Principal();
  Medidas::Mede(st, QStringLiteral("abrir o cancelamento de ticket"), dias,
                {[] { Fecha(JanelaUnica<frmCancelaTicket>::Atual()); },
                 [] { Janelas::MostraFilho(JanelaUnica<frmCancelaTicket>::Obtem()); }, nullptr,
                 ListaCancelamentoBruto});
  FechaJanelas();
}

// A vehicle that came in a moment ago (no services), for a cancellation.
qint64 EstadiaNova(QChar letra) {
  const QString placa = Unica(letra);
  ModEntrada::DadosEntrada d;
  d.placa = placa;
  d.modelo = QStringLiteral("GOL");
  d.cor = QStringLiteral("BRANCO");
  d.operador = QString::fromLatin1(GeraTrafego::kOperador);
  d.momento = Relogio::Agora();
  return ModEntrada::GravaEntrada(d).codMovto;
}

void CancelaBruto(qint64 codMovto) {
  Bruto& b = Raw();
  const QString placa = b.Texto("SELECT Placa FROM Movto WHERE CodMovto = ?", {codMovto});
  b.Faz("BEGIN IMMEDIATE");
  b.Um("SELECT count(*) FROM SaldoServico WHERE Placa = ?", {placa});
  const qint64 vaga = b.Um("SELECT Vaga, Modalidade FROM Movto WHERE CodMovto = ? AND ControleSaida = 0", {codMovto});
  b.Faz("UPDATE Movto SET Saida = ?, Permanencia = 'CANCELADO', Cancelados = 1, ControleSaida = 1 WHERE CodMovto = ?",
        {GeraTrafego::Momento(Relogio::Agora()), codMovto});
  b.Faz("UPDATE Vagas SET Status = 0 WHERE Vaga = ?", {vaga});
  b.Faz("UPDATE Contador SET VeiculosPatio = VeiculosPatio - 1");
  b.Faz("COMMIT");
}

// "&Confirma" of the ticket cancellation, until the window is painted again;
// its two messages are each put on the screen (PausasSemEspera).
void BM_ConfirmaCancelamento(benchmark::State& st) {
  Bancada::PausasSemEspera pausas;
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  Principal();
  frmCancelaTicket* c = nullptr;
  qint64 bruta = 0;
  int semBotao = 0, semPintar = 0;
  Medidas::Mede(st, QStringLiteral("confirmar um cancelamento"), dias,
                {[&] {
                   Fecha(JanelaUnica<frmCancelaTicket>::Atual());
                   const qint64 cod = EstadiaNova(QLatin1Char('C'));
                   const QString ticket = Conexao.Valor("Select NTicket From Movto Where CodMovto = ?", {cod}).toString();
                   c = JanelaUnica<frmCancelaTicket>::Obtem();
                   Janelas::MostraFilho(c);
                   c->txtPesquisa->setText(ticket);
                   Bancada::AtePintar(c);
                   QApplication::processEvents();
                 },
                 [&] { Bancada::ClicaAtePintar(c->cmdConfirma, c, semBotao, semPintar); },
                 [&] { bruta = EstadiaNova(QLatin1Char('K')); }, [&] { CancelaBruto(bruta); }});
  if (semBotao) st.SkipWithError("\"&Confirma\" não estava ligado");
  else if (semPintar) st.SkipWithError("o cancelamento não foi pintado");
  FechaJanelas();
}

void BM_Reconecta(benchmark::State& st) {
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  Principal();
  Medidas::Mede(st, QStringLiteral("reconectar (depois das ações)"), dias,
                {nullptr, [] { ConectaADO::ConectaBanco(); }, nullptr, [] {
                   Bruto b;
                   b.Abre(Config::CaminhoBanco());
                   b.Um("SELECT count(*) FROM sqlite_master");
                   b.Fecha();
                 }});
  FechaJanelas();
}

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
}  // namespace
