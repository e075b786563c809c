// The windows the attendant opens at every vehicle, timed as the attendant
// waits for them: from the key, button or menu item until the window has been
// painted, on databases of 1 month, 2 years and 8 years of traffic; each
// beside a raw transaction doing the window's reads with prepared statements.
// Then the query screen's long lists: until their first rows are painted and
// until the whole list is in, beside the same query read raw through a kept
// reading connection, both warm and both right after an entry.
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <cstdlib>

#include "Balcao.h"
#include "Bancada.h"
#include "ConectaADO.h"
#include "Config.h"
#include "GeraTrafego.h"
#include "GradeConsulta.h"
#include "Janelas.h"
#include "ListasConsulta.h"
#include "Medidas.h"
#include "Relogio.h"
#include "SaidaAtual.h"
#include "frmAdServ.h"
#include "frmBaixaConv.h"
#include "frmBaixaMens.h"
#include "frmCaixa.h"
#include "frmCancelaTicket.h"
#include "frmConsulta.h"
#include "frmEntrada.h"
#include "frmPagto.h"
#include "frmPrincipal.h"
#include "frmSaida.h"
#include "frmSaidaConv.h"
#include "frmSangria.h"
#include "frmSelConvenio.h"

namespace {
using namespace Balcao;
using namespace Bancada;
namespace L = ListasConsulta;

// ---------------------------------------------------------------- raw reads of each window

void EntradaBruta() {
  Bruto& b = Raw();
  ReconexaoBruta(b);  // the window's load reconnects
  b.Faz("BEGIN");
  b.Linhas("SELECT Modelos FROM Modelos");
  b.Um("SELECT UltimoTicket, VeiculosPatio FROM Contador");
  b.Um("SELECT count(*) FROM Vagas");
  b.Um("SELECT Vaga FROM Vagas WHERE Status = 0 ORDER BY rowid LIMIT 1");
  b.Um("SELECT Movimento, FundoCaixa FROM Caixa ORDER BY rowid LIMIT 1");
  b.Faz("COMMIT");
}
void SaidaBruta() {
  Bruto& b = Raw();
  ReconexaoBruta(b);  // the window's load reconnects
  b.Faz("BEGIN");
  b.Linhas("SELECT Placa FROM Movto WHERE ControleSaida = 0");
  b.Um("SELECT VeiculosPatio FROM Contador ORDER BY rowid LIMIT 1");
  b.Faz("COMMIT");
}
void ServicosBruta() {
  Bruto& b = Raw();
  ReconexaoBruta(b);  // the window's load reconnects
  b.Faz("BEGIN");
  b.Um("SELECT count(*) FROM Servicos");
  b.Linhas("SELECT * FROM Servicos");
  b.Um("SELECT UltimoPedido FROM Contador");
  b.Linhas("SELECT Placa FROM Movto WHERE ControleSaida = 0");
  b.Faz("COMMIT");
}
void CancelamentoBruta() {
  Bruto& b = Raw();
  ReconexaoBruta(b);  // the window's load reconnects
  b.Faz("BEGIN");
  b.Linhas("SELECT CodMovto, NTicket, Placa, Modelo FROM Movto WHERE ControleSaida = 0 ORDER BY CodMovto");
  b.Faz("COMMIT");
}
void CaixaBruta() {
  Bruto& b = Raw();
  ReconexaoBruta(b);  // the window's load reconnects
  b.Faz("BEGIN");
  b.Linhas("SELECT DataCaixa, Operador, ValorDinheiro, ValorCheque, ValorRecebido, ValorTroco, Movimento, "
           "FundoCaixa, ValorRetirada FROM Caixa ORDER BY CodCaixa");
  b.Linhas("SELECT DataMov, NTicket, Operador, Placa, Entrada, Saida, Modalidade, Modelo FROM Movto "
           "WHERE Cancelados = 1 ORDER BY CodMovto");
  b.Faz("COMMIT");
}
void RetiradaBruta() {
  Bruto& b = Raw();
  b.Faz("BEGIN");
  b.Um("SELECT ValorDinheiro, Movimento, FundoCaixa FROM Caixa ORDER BY rowid LIMIT 1");
  b.Faz("COMMIT");
}
void MensalidadeBruta() {
  Bruto& b = Raw();
  ReconexaoBruta(b);  // the window's load reconnects
  b.Faz("BEGIN");
  b.Linhas("SELECT CodMens, Nome FROM Mensalidades ORDER BY CodMens");
  b.Faz("COMMIT");
}
void ConvenioBruta() {
  Bruto& b = Raw();
  ReconexaoBruta(b);  // the window's load reconnects
  b.Faz("BEGIN");
  b.Linhas("SELECT CodConv FROM Convenios WHERE Status = 'ATIVO' ORDER BY CodConv");
  b.Um("SELECT count(*) FROM MovConvenios");
  b.Linhas("SELECT CodMov, NTicket, Placa, Modelo, Entrada, Saida, Permanencia, Excedente, Valor "
           "FROM MovConvenios WHERE CodConvenio = (SELECT min(CodConv) FROM Convenios) ORDER BY CodMov");
  b.Faz("COMMIT");
}
void ConsultaBruta() {
  Bruto& b = Raw();
  ReconexaoBruta(b);  // the window's load reconnects
  b.Faz("BEGIN");
  b.Linhas("SELECT DataMov, NTicket, Placa, Modelo, Entrada, Modalidade FROM Movto WHERE ControleSaida = 0 "
           "ORDER BY Entrada");
  b.Faz("COMMIT");
}
// The payment dialog's load for the stay with that key and plate: the
// settings row, the stay (while open), the plate's order for the price, then
// every row of its order and of its items with the row id (what the booking
// checks again before it writes).
void PagtoBruta(qint64 cod, const QString& placa) {
  Bruto& b = Raw();
  ReconexaoBruta(b);  // the window's load reconnects
  b.Faz("BEGIN");
  b.Linhas("SELECT * FROM Empresa");
  b.Linhas("SELECT rowid AS __rowid__, * FROM Movto WHERE CodMovto = ? AND ControleSaida = ?", {cod, 0});
  b.Linhas("SELECT rowid AS __rowid__, * FROM SaldoServico WHERE Placa = ?", {placa});
  b.Linhas("SELECT rowid AS __rowid__, 'SaldoServico', rowid, * FROM SaldoServico WHERE Placa = ? ORDER BY rowid",
           {placa});
  b.Linhas("SELECT rowid AS __rowid__, 'ItensServicos', rowid, * FROM ItensServicos WHERE Placa = ? ORDER BY rowid",
           {placa});
  b.Faz("COMMIT");
}

// ---------------------------------------------------------------- windows

// Opens window T through `aciona` on the main window, until it is painted;
// the window is closed before each run (not timed).
template <class T>
void AbrePor(benchmark::State& st, const QString& nome, const std::function<void(frmPrincipal*)>& aciona,
             void (*bruta)()) {
  RoteiroCaixas caixas;
  const int dias = static_cast<int>(st.range(0));
  PreparaCopiaNova(dias);
  frmPrincipal* p = PrincipalAtiva();
  int semPintar = 0;
  Medidas::Mede(st, nome, dias,
                {[p] {
                   if (T* w = JanelaUnica<T>::Atual()) {
                     w->close();
                     QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                   }
                   p->activateWindow();
                   QApplication::processEvents();
                 },
                 [&] {
                   aciona(p);
                   if (!AtePintar(JanelaUnica<T>::Atual())) ++semPintar;
                 },
                 nullptr, bruta});
  if (semPintar) st.SkipWithError("a janela não foi pintada");
  ConfereCaixas(st, caixas);
  FechaJanelas();
}

auto PorTecla(Qt::Key k) {
  return [k](frmPrincipal* p) { Tecla(p, k); };
}
auto PorItem(QAction* frmPrincipal::*item) {
  return [item](frmPrincipal* p) { (p->*item)->trigger(); };
}

void BM_F3Entrada(benchmark::State& st) {
  AbrePor<frmEntrada>(st, QStringLiteral("F3 → entrada pintada"), PorTecla(Qt::Key_F3), EntradaBruta);
}
void BM_F7Servicos(benchmark::State& st) {
  AbrePor<frmAdServ>(st, QStringLiteral("F7 → serviços pintada"), PorTecla(Qt::Key_F7), ServicosBruta);
}
void BM_F8Cancelamento(benchmark::State& st) {
  AbrePor<frmCancelaTicket>(st, QStringLiteral("F8 → cancelamento pintada"), PorTecla(Qt::Key_F8), CancelamentoBruta);
}
void BM_F4Saida(benchmark::State& st) {
  AbrePor<frmSaida>(st, QStringLiteral("F4 → saída pintada"), PorTecla(Qt::Key_F4), SaidaBruta);
}
void BM_F5Caixa(benchmark::State& st) {
  AbrePor<frmCaixa>(st, QStringLiteral("F5 → caixa pintada"), PorTecla(Qt::Key_F5), CaixaBruta);
}
void BM_AbreRetirada(benchmark::State& st) {
  AbrePor<frmSangria>(st, QStringLiteral("\"Retirada $\" → retirada pintada"), PorItem(&frmPrincipal::mnuSangria),
                      RetiradaBruta);
}
void BM_AbreBaixaMensalidade(benchmark::State& st) {
  AbrePor<frmBaixaMens>(st, QStringLiteral("\"Baixar Mensalidade\" → janela pintada"),
                        PorItem(&frmPrincipal::mnuBaixarMens), MensalidadeBruta);
}
void BM_AbreMovimentoConvenio(benchmark::State& st) {
  AbrePor<frmBaixaConv>(st, QStringLiteral("\"Movimento Convenio\" → janela pintada"),
                        PorItem(&frmPrincipal::mnuBaixaConv), ConvenioBruta);
}
void BM_F6Consulta(benchmark::State& st) {
  AbrePor<frmConsulta>(st, QStringLiteral("F6 → consulta pintada (pátio)"), PorTecla(Qt::Key_F6), ConsultaBruta);
}

// A window opened as the active child of the main window on a working copy of
// the given size, shown and painted before the timed runs begin.
template <class T>
T* AbreSobreAPrincipal(int dias) {
  PreparaCopiaNova(dias);
  PrincipalAtiva();
  T* w = JanelaUnica<T>::Obtem();
  Janelas::MostraFilho(w);
  QApplication::processEvents();
  return w;
}

// A click on another plate of the exit desk's list until the stay is painted.
void PlacaBruta(qint64 cod) {
  Bruto& b = Raw();
  ReconexaoBruta(b);  // the click reconnects
  b.Faz("BEGIN");
  b.Um("SELECT * FROM Movto WHERE CodMovto = ?", {cod});
  b.Um("SELECT Total FROM SaldoServico WHERE Placa = (SELECT Placa FROM Movto WHERE CodMovto = ?)", {cod});
  b.Faz("COMMIT");
}
void BM_ClicaPlaca(benchmark::State& st) {
  RoteiroCaixas caixas;
  const int dias = static_cast<int>(st.range(0));
  auto* w = AbreSobreAPrincipal<frmSaida>(dias);
  const qint64 cod = Raw().Um("SELECT min(CodMovto) FROM Movto WHERE ControleSaida = 0");
  int i = 0, semPintar = 0;
  Medidas::Mede(st, QStringLiteral("clicar uma placa na saída"), dias,
                {nullptr,
                 [&] {
                   ClicaItem(w->List1, i++ % 2);
                   if (!AtePintar(w)) ++semPintar;
                 },
                 nullptr, [cod] { PlacaBruta(cod); }});
  if (semPintar) st.SkipWithError("a saída não foi pintada");
  ConfereCaixas(st, caixas);
  FechaJanelas();
}

// The first row of the exit desk's list whose stay is casual (and passes
// `tambem`, when given), selected; -1 when there is none.
int LinhaAvulsa(frmSaida* w, const std::function<bool(int)>& tambem = nullptr) {
  for (int i = 0; i < w->List1->count(); ++i) {
    w->List1->setCurrentRow(i);
    if (w->txtTipo->text() == QLatin1String("AVULSO") && (!tambem || tambem(i))) return i;
  }
  return -1;
}

// "&Avulso" on a casual stay until the payment dialog is painted (the clock
// stops in the modal hook, where the dialog is then closed).
void BM_AvulsoPagto(benchmark::State& st) {
  RoteiroCaixas caixas;
  const int dias = static_cast<int>(st.range(0));
  auto* w = AbreSobreAPrincipal<frmSaida>(dias);
  const int linha = LinhaAvulsa(w);
  if (linha < 0) {
    st.SkipWithError("nenhum avulso no pátio");
    return;
  }
  w->List1->setCurrentRow(linha);
  const qint64 cod = SaidaAtual::Le().codMovto;
  const QString placa = w->List1->item(linha)->text();
  int semPintar = 0, abertos = 0;
  Janelas::DefineGanchoModal([&](QWidget* d) {
    if (qobject_cast<frmPagto*>(d)) ++abertos;
    if (!AtePintar(d)) ++semPintar;
    d->close();
  });
  // The hook runs inside the click: the dialog is painted, then closed by the
  // script. The dialog's first paint comes with its window's exposure, not
  // with a paint request, so the time runs to the end of the click.
  Medidas::Mede(st, QStringLiteral("\"&Avulso\" → pagamento pintado"), dias,
                {[&] {
                   QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                   // The plate chosen in the list, and the focus leaving the
                   // list for the button, which puts the plate in the box.
                   w->List1->setCurrentRow(linha == 0 ? 1 : 0);
                   w->List1_LostFocus();
                   w->List1->setCurrentRow(linha);
                   w->List1_LostFocus();
                   QApplication::processEvents();
                 },
                 [&] { Clica(w->cmdConfirma); }, nullptr, [&] { PagtoBruta(cod, placa); }});
  Janelas::DefineGanchoModal(nullptr);
  if (!caixas.Mostradas().empty()) ConfereCaixas(st, caixas);
  else if (semPintar || abertos == 0) st.SkipWithError("o pagamento não foi pintado");
  FechaJanelas();
}

// The reads of "C&onvenio" and of the agreement exit window's load: the
// plate's pending orders, the stay's charging mode, then the load's
// reconnect (the schema's version and the last row of each of the twenty
// tables the shared cursors stand on) and the active companies (every row
// and column, as the shared cursor reads them).
void SaidaConvenioBruta(qint64 cod, const QString& placa) {
  Bruto& b = Raw();
  b.Faz("BEGIN");
  b.Linhas("SELECT rowid AS __rowid__, * FROM SaldoServico WHERE Placa = ?", {placa});
  b.Texto("SELECT ModoCobranca FROM Movto WHERE CodMovto = ?", {cod});
  ReconexaoBruta(b);
  b.Linhas("SELECT rowid AS __rowid__, * FROM Convenios WHERE Status = ?", {"ATIVO"});
  b.Faz("COMMIT");
}

// "C&onvenio" on a casual stay without pending services, until the
// agreement choice is painted, then its "&Confirma" (credit the company)
// until the agreement exit window is painted. Both windows are closed before
// each run (not timed).
void BM_ConvenioSaidaConv(benchmark::State& st) {
  RoteiroCaixas caixas;
  const int dias = static_cast<int>(st.range(0));
  auto* w = AbreSobreAPrincipal<frmSaida>(dias);
  const int linha = LinhaAvulsa(w, [w](int i) {
    const qint64 cod = SaidaAtual::Le().codMovto;
    return Raw().Um("SELECT count(*) FROM SaldoServico WHERE Placa = ?", {w->List1->item(i)->text()}) == 0 &&
           Raw().Texto("SELECT ModoCobranca FROM Movto WHERE CodMovto = ?", {cod}) != QLatin1String("DIARISTA");
  });
  if (linha < 0) {
    st.SkipWithError("nenhum avulso sem serviços no pátio");
    FechaJanelas();
    return;
  }
  w->List1->setCurrentRow(linha);
  const qint64 cod = SaidaAtual::Le().codMovto;
  const QString placa = w->List1->item(linha)->text();
  int semPintar = 0, abertas = 0;
  Medidas::Mede(st, QStringLiteral("\"C&onvenio\" → escolha → saída convênio pintada"), dias,
                {[&] {
                   for (QWidget* aberta : {static_cast<QWidget*>(JanelaUnica<frmSaidaConv>::Atual()),
                                           static_cast<QWidget*>(JanelaUnica<frmSelConvenio>::Atual())})
                     if (aberta) aberta->close();
                   QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                   // The plate chosen in the list, and the focus leaving the
                   // list for the button, which puts the plate in the box.
                   w->List1->setCurrentRow(linha == 0 ? 1 : 0);
                   w->List1_LostFocus();
                   w->List1->setCurrentRow(linha);
                   w->List1_LostFocus();
                   w->activateWindow();
                   QApplication::processEvents();
                 },
                 [&] {
                   Clica(w->cmdConv);
                   frmSelConvenio* escolha = JanelaUnica<frmSelConvenio>::Atual();
                   if (!AtePintar(escolha)) ++semPintar;
                   if (!escolha) return;
                   Clica(escolha->cmdConfirma);
                   frmSaidaConv* conv = JanelaUnica<frmSaidaConv>::Atual();
                   if (!AtePintar(conv)) ++semPintar;
                   if (conv && conv->CodMovto() == cod) ++abertas;
                 },
                 nullptr, [&] { SaidaConvenioBruta(cod, placa); }});
  if (semPintar) st.SkipWithError("uma janela não foi pintada");
  else if (abertas == 0) st.SkipWithError("a saída convênio não abriu para a estadia");
  ConfereCaixas(st, caixas);
  FechaJanelas();
}

// ---------------------------------------------------------------- lists of the query screen

// What a list meets when it starts. Warm: the list was read a moment before
// and nothing was written since, so its pages are in the reading
// connection's cache. After an entry: an entry was booked a moment before
// through the side's other connection (the program's own, or the raw
// writing one), which empties the reading connection's cache; the list reads
// its pages again, as the attendant's first list after a booking does.
enum class Estado { Morna, AposEntrada };

// The page cache size of a connection (PRAGMA cache_size).
int TamanhoCache(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  int n = 0;
  if (sqlite3_prepare_v2(db, "PRAGMA cache_size", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    n = sqlite3_column_int(s, 0);
  sqlite3_finalize(s);
  return n;
}

// Times one list: the screen is set up (not timed), then the list started as
// the attendant does; the first rows are the grid's first paint with rows in
// it, the total ends when the list is in and painted. The raw side reads the
// same query through a reading connection of its own, kept open with the
// program's reading connection's cache size and its statement prepared once,
// in one read transaction; the lists that reconnect first (`reconecta`) do
// the reconnect's reads on the raw writing connection before. Its first rows
// are as many as the program's first paint showed. One untimed run of each
// side comes first, so that neither times the opening of its connection.
void MedeLista(benchmark::State& st, const QString& nome, int sel, const QString& texto, const L::Lista& lista,
               bool reconecta, Estado estado) {
  RoteiroCaixas caixas;
  const int dias = static_cast<int>(st.range(0));
  frmConsulta* c = AbreSobreAPrincipal<frmConsulta>(dias);
  const bool aposEntrada = estado == Estado::AposEntrada;
  Medidas::FiguraLista soma;
  int primeiras = 0;
  bool aquecendo = true;
  const QByteArray sql = lista.sql.toUtf8();
  Bruto leitura;
  leitura.Abre(Config::CaminhoBanco());
  const int paginas = TamanhoCache(ConectaADO::Leitura().Handle());
  if (paginas == 0) {
    st.SkipWithError("o tamanho do cache da leitura não foi lido");
    FechaJanelas();
    return;
  }
  const QByteArray cache = "PRAGMA cache_size=" + QByteArray::number(paginas);
  leitura.Faz(cache.constData());
  leitura.S(sql.constData(), lista.parametros);
  auto programa = [&] {
    if (texto.isEmpty()) {
      c->cboSelecao->setCurrentIndex(0);
      c->cboSelecao_Click();
    } else {
      c->cboSelecao->setCurrentIndex(sel);
      c->cboSelecao_Click();
      QTest::keyClicks(c->txtPesquisa, texto);
    }
    QApplication::processEvents();
    if (aposEntrada) EntradaDoPrograma(Unica(QLatin1Char('A')));
    double wp = -1, cp = -1;
    Pinturas pin(c->GridConsulta->viewport());
    pin.aoPintar = [&] {
      if (wp < 0 && c->Grade->Quantidade() > 0) {
        wp = Medidas::Parede();
        cp = Medidas::Cpu();
        primeiras = c->Grade->Quantidade();
      }
    };
    const double w0 = Medidas::Parede(), c0 = Medidas::Cpu();
    if (texto.isEmpty()) {
      c->cboSelecao->setCurrentIndex(sel);
      emit c->cboSelecao->activated(sel);
    } else {
      Clica(c->cmdBusca);
    }
    AtePintar(c->GridConsulta->viewport());
    const double w1 = Medidas::Parede(), c1 = Medidas::Cpu();
    if (wp < 0) {
      wp = w1;
      cp = c1;
    }
    soma.linhas = c->Grade->Quantidade();
    if (aquecendo) return;
    st.SetIterationTime(w1 - w0);
    soma.primeirasParede += wp - w0;
    soma.primeirasCpu += cp - c0;
    soma.totalParede += w1 - w0;
    soma.totalCpu += c1 - c0;
  };
  auto bruto = [&] {
    if (aposEntrada) EntradaDoBruto(Raw(), Unica(QLatin1Char('B')));
    const double c0 = Medidas::Cpu();
    double cp = -1;
    if (reconecta) ReconexaoBruta(Raw());
    leitura.Faz("BEGIN");
    sqlite3_stmt* s = leitura.S(sql.constData(), lista.parametros);
    int k = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(s); ++i) benchmark::DoNotOptimize(sqlite3_column_text(s, i));
      if (++k == primeiras) cp = Medidas::Cpu();
    }
    sqlite3_reset(s);
    leitura.Faz("COMMIT");
    const double c1 = Medidas::Cpu();
    soma.brutoLinhas = k;
    if (aquecendo) return;
    soma.brutoPrimeirasCpu += (cp < 0 ? c1 : cp) - c0;
    soma.brutoTotalCpu += c1 - c0;
  };
  programa();
  bruto();
  aquecendo = false;
  const int n = Medidas::Alterna(st, programa, bruto);
  const double k = 1000.0 / n;
  Medidas::FiguraLista f{soma.primeirasParede * k, soma.primeirasCpu * k,     soma.totalParede * k,
                         soma.totalCpu * k,        soma.brutoPrimeirasCpu * k, soma.brutoTotalCpu * k,
                         soma.linhas,              soma.brutoLinhas};
  st.counters["primeiras_cpu_ms"] = f.primeirasCpu;
  st.counters["cpu_ms"] = f.totalCpu;
  st.counters["bruto_cpu_ms"] = f.brutoTotalCpu;
  st.counters["linhas"] = f.linhas;
  Medidas::RegistraLista(nome + (aposEntrada ? QStringLiteral(", logo após uma entrada") : QStringLiteral(", morna")),
                         dias, f);
  if (f.linhas == 0) st.SkipWithError("a lista veio vazia");
  // Each side's entries add a row or two to a list of today's traffic.
  else if (std::abs(f.linhas - f.brutoLinhas) > 1) st.SkipWithError("a leitura bruta não leu as linhas da lista");
  ConfereCaixas(st, caixas);
  FechaJanelas();
}

QDate SeteDiasAtras() { return GeraTrafego::Agora().date().addDays(-7); }
const QString kLista30Dias = QStringLiteral("últimos 30 dias de movimento (escolhida)");
const QString kListaPorData = QStringLiteral("a partir de 7 dias atrás (\"&Buscar\")");
const QString kListaCor = QStringLiteral("cor \"PRE\" (\"&Buscar\")");

// The 30 days' list reconnects before it reads (as the window does).
void Lista30Dias(benchmark::State& st, Estado e) {
  MedeLista(st, kLista30Dias, 3, {}, L::MovtoGeral(GeraTrafego::Agora()), true, e);
}
void ListaPorData(benchmark::State& st, Estado e) {
  MedeLista(st, kListaPorData, 7, SeteDiasAtras().toString(QStringLiteral("ddMMyyyy")), L::ListarPorData(SeteDiasAtras()),
            false, e);
}
void ListaCor(benchmark::State& st, Estado e) {
  MedeLista(st, kListaCor, 8, QStringLiteral("PRE"), L::ListarPorCor(QStringLiteral("PRE")), false, e);
}
void BM_Lista30Dias(benchmark::State& st) { Lista30Dias(st, Estado::Morna); }
void BM_Lista30DiasAposEntrada(benchmark::State& st) { Lista30Dias(st, Estado::AposEntrada); }
void BM_ListaPorData(benchmark::State& st) { ListaPorData(st, Estado::Morna); }
void BM_ListaPorDataAposEntrada(benchmark::State& st) { ListaPorData(st, Estado::AposEntrada); }
void BM_ListaCor(benchmark::State& st) { ListaCor(st, Estado::Morna); }
void BM_ListaCorAposEntrada(benchmark::State& st) { ListaCor(st, Estado::AposEntrada); }

void TamanhosListas(benchmark::internal::Benchmark* b) {
  for (int d : Medidas::kTamanhos) b->Arg(d);
  b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
}
BENCHMARK(BM_F3Entrada)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_F7Servicos)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_F8Cancelamento)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_F4Saida)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_ClicaPlaca)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_AvulsoPagto)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_ConvenioSaidaConv)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_F5Caixa)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_AbreRetirada)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_AbreBaixaMensalidade)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_AbreMovimentoConvenio)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_F6Consulta)->Apply(Medidas::Tamanhos);
BENCHMARK(BM_Lista30Dias)->Apply(TamanhosListas);
BENCHMARK(BM_Lista30DiasAposEntrada)->Apply(TamanhosListas);
BENCHMARK(BM_ListaPorData)->Apply(TamanhosListas);
BENCHMARK(BM_ListaPorDataAposEntrada)->Apply(TamanhosListas);
BENCHMARK(BM_ListaCor)->Apply(TamanhosListas);
BENCHMARK(BM_ListaCorAposEntrada)->Apply(TamanhosListas);
}  // namespace
