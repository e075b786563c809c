// The agreement exit's booking, timed as the attendant waits for it: from the
// click on "&Confirmar Saida" until the exit desk behind it has been painted
// cleared, on databases of 1 month, 2 years and 8 years of traffic; beside a
// raw SQLCipher transaction doing the same reads and writes with prepared
// statements. The stay is on the desk and the agreement window open on it,
// the first company chosen and the excess charged, before the timing starts.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "Balcao.h"
#include "Bancada.h"
#include "Banco.h"
#include "ConectaADO.h"
#include "GeraTrafego.h"
#include "Janelas.h"
#include "Medidas.h"
#include "Relogio.h"
#include "SaidaAtual.h"
#include "frmPrincipal.h"
#include "frmSaida.h"
#include "frmSaidaConv.h"

namespace {
using namespace Balcao;
using namespace Bancada;

// The stay of a vehicle that came in 3 h 10 min ago (not timed); returns its
// key. Each side writes its stays through its own connection, so that the
// other side's commits leave both page caches alike.
qint64 NovaEstadia(const QString& placa, qint64 ticket) {
  const QString entrada = GeraTrafego::Momento(Relogio::Agora().addSecs(-3 * 3600 - 600));
  Bruto& b = Raw();
  b.Faz("BEGIN IMMEDIATE");
  b.Faz("INSERT INTO Movto (DataMov, NTicket, Operador, Placa, Entrada, Modalidade, VeiculosPatio, Modelo, Cor, "
        "Vaga, ControleSaida, ModoCobranca) VALUES (?, ?, ?, ?, ?, 'AVULSO', 41, 'GOL', 'PRATA', 7, 0, 'AVULSO')",
        {entrada, ticket, GeraTrafego::kOperador, placa, entrada});
  const qint64 cod = b.Um("SELECT last_insert_rowid()");
  b.Faz("COMMIT");
  return cod;
}
void NovaEstadiaDoPrograma(const QString& placa, qint64 ticket) {
  const QString entrada = GeraTrafego::Momento(Relogio::Agora().addSecs(-3 * 3600 - 600));
  // The reconnect the desk makes before it reads its list, first: no cursor
  // left reading holds a snapshot older than the other side's writes.
  ConectaADO::ConectaBanco();
  rsMovto.Close();
  Transacao t(Conexao);
  Conexao.Execute(QStringLiteral("Insert Into Movto (DataMov, NTicket, Operador, Placa, Entrada, Modalidade, "
                                 "VeiculosPatio, Modelo, Cor, Vaga, ControleSaida, ModoCobranca) "
                                 "Values (?, ?, ?, ?, ?, 'AVULSO', 41, 'GOL', 'PRATA', 7, 0, 'AVULSO')"),
                  {entrada, ticket, GeraTrafego::kOperador, placa, entrada});
  t.Confirma();
}

// The company chosen in the window: the first active one.
struct Empresa {
  qint64 codigo = 0;
  QString nome, periodo;
  qint64 valor = 0;
};

// What "&Confirmar Saida" writes, with the excess charged to the open cash:
// the checks of an open cash; the shared cursors put on the open period's
// rows, the company's open rows and the (empty) new history, each read in
// full; then in one group the stay checked still open, the company read by
// its key (still stored, active, with the allowance and price shown), the
// plate checked for pending services and the open cash checked again (all
// before the first write), the stay looked up and closed as an agreement stay, its space
// freed and the yard count lowered, the excess added to the cash and to the
// open period, the
// company's open row and its history row; then the yard count, as the status
// bar reads it once the group is committed.
[[gnu::noinline]] void ConfirmaBruto(qint64 cod, const QString& placa, qint64 ticket, const Empresa& e, qint64 excedente) {
  Bruto& b = Raw();
  const QDateTime agora = Relogio::Agora();
  const QDateTime entrada = agora.addSecs(-3 * 3600 - 600);
  const QString a = GeraTrafego::Momento(agora), en = GeraTrafego::Momento(entrada);
  b.Um("SELECT Count(*) FROM Caixa");
  b.Um("SELECT Count(*) FROM MovCaixa WHERE Status = ?", {0});
  b.Linhas("SELECT rowid AS __rowid__, * FROM MovCaixa WHERE Status = ?", {0});
  b.Linhas("SELECT rowid AS __rowid__, * FROM MovConvenios WHERE CodConvenio = ?", {e.codigo});
  b.Linhas("SELECT rowid AS __rowid__, * FROM HistConvenio WHERE rowid > (SELECT max(rowid) FROM HistConvenio)");
  b.Faz("BEGIN IMMEDIATE");
  b.Um("SELECT Count(*) FROM Movto WHERE CodMovto = ? AND ControleSaida = ?", {cod, 0});
  b.Linhas("SELECT rowid AS __rowid__, * FROM Convenios WHERE CodConv = ?", {e.codigo});
  b.Um("SELECT Count(*) FROM SaldoServico WHERE Placa = ?", {placa});
  b.Um("SELECT Count(*) FROM Caixa");
  b.Um("SELECT Count(*) FROM MovCaixa WHERE Status = ?", {0});
  b.Linhas("SELECT rowid AS __rowid__, * FROM Movto WHERE CodMovto = ?", {cod});
  const qint64 vaga = b.Um("SELECT Vaga, NTicket FROM Movto WHERE CodMovto = ? AND ControleSaida = ?", {cod, 0});
  b.Faz("UPDATE Movto SET Saida = ?, Modalidade = ?, VeiculosPatio = VeiculosPatio - 1, ValorCobrado = ?, "
        "Permanencia = ?, ControleSaida = ? WHERE CodMovto = ? AND ControleSaida = ?",
        {a, "CONVENIO", excedente, "3 Horas :10 Minutos", 1, cod, 0});
  b.Faz("UPDATE Vagas SET Status = ? WHERE rowid = (SELECT rowid FROM Vagas WHERE Vaga = ? ORDER BY rowid LIMIT 1)",
        {0, vaga});
  b.Faz("UPDATE Contador SET VeiculosPatio = VeiculosPatio - 1 WHERE rowid = "
        "(SELECT rowid FROM Contador ORDER BY rowid LIMIT 1)");
  b.Faz("UPDATE Caixa SET ValorDinheiro = ValorDinheiro + ?, Movimento = Movimento + ? "
        "WHERE rowid = (SELECT rowid FROM Caixa ORDER BY rowid LIMIT 1)",
        {excedente, excedente});
  b.Faz("UPDATE MovCaixa SET Movto = Movto + ? "
        "WHERE rowid = (SELECT rowid FROM MovCaixa WHERE Status = ? ORDER BY rowid LIMIT 1)",
        {excedente, 0});
  b.Faz("INSERT INTO MovConvenios (DataMov, Empresa, Periodo, Valor, NTicket, Placa, Modelo, Entrada, Saida, "
        "Permanencia, Excedente, CodConvenio, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {a, e.nome, e.periodo, e.valor, ticket, placa, "GOL", en, a, "03:10", "01:10", e.codigo, 0});
  b.Faz("INSERT INTO HistConvenio (DataMov, Empresa, Periodo, Placa, Entrada, Saida, Valor, Status) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {GeraTrafego::Momento(QDateTime(agora.date(), QTime())), e.nome, e.periodo, placa, en, a, e.valor, 0});
  b.Faz("COMMIT");
  b.Um("SELECT VeiculosPatio FROM Contador ORDER BY rowid LIMIT 1");
}

// The click on "&Confirmar Saida" until the desk is painted cleared; false
// when it was not painted. Both sides are kept out of line so that a
// profiler (valgrind --toggle-collect) can single them out.
[[gnu::noinline]] bool ConfirmaPrograma(frmSaidaConv* w, frmSaida* desk) {
  Clica(w->cmdConfirma);
  return AtePintar(desk);
}

void BM_ConfirmaSaidaConvenio(benchmark::State& st) {
  RoteiroCaixas caixas;
  PausasSemEspera pausas;
  const int dias = static_cast<int>(st.range(0));
  Prepara(dias);
  frmPrincipal* p = Principal();
  p->show();
  p->activateWindow();
  frmSaida* desk = JanelaUnica<frmSaida>::Obtem();
  Janelas::MostraFilho(desk);
  QApplication::processEvents();

  AbreCaixa();

  Empresa e;
  e.codigo = Raw().Um("SELECT min(CodConv) FROM Convenios WHERE Status = 'ATIVO'");
  e.nome = Raw().Texto("SELECT Empresa FROM Convenios WHERE CodConv = ?", {e.codigo});
  e.periodo = Raw().Texto("SELECT Periodo FROM Convenios WHERE CodConv = ?", {e.codigo});
  e.valor = Raw().Um("SELECT ValorPeriodo FROM Convenios WHERE CodConv = ?", {e.codigo});

  frmSaidaConv* w = nullptr;
  std::vector<QString> placas, brutas;
  qint64 excedente = 0, cod = 0, ticket = 900000;
  QString bruta;
  int semPintar = 0;
  Medidas::Mede(
      st, QStringLiteral("\"&Confirmar Saida\" (convênio, excedente cobrado)"), dias,
      {[&] {
         // The stay on the desk, the agreement window opened on it as the
         // choice of "Empresa" opens it, the first company chosen.
         const QString placa = Unica(QLatin1Char('V'));
         placas.push_back(placa);
         NovaEstadiaDoPrograma(placa, ++ticket);
         desk->LimpaCampos();
         desk->CarregaLista();
         desk->DigitaPlaca(placa);
         if (SaidaAtual::Le().placa != placa) st.SkipWithError("a estadia não veio à saída");
         w = JanelaUnica<frmSaidaConv>::Obtem();
         Janelas::MostraSemModal(w);
         w->lstConv->setCurrentRow(0);
         w->txtPagar_LostFocus();
         w->chkImpTick->setChecked(false);
         AtePintar(w);
         QApplication::processEvents();
         excedente = Moeda::Converte(w->txtPagar->text()).value_or(Moeda()).Raw();
         if (!w->cmdConfirma->isEnabled() || excedente == 0) st.SkipWithError("a saída não ficou pronta para confirmar");
       },
       [&] {
         if (!ConfirmaPrograma(w, desk)) ++semPintar;
       },
       [&] {
         bruta = Unica(QLatin1Char('W'));
         brutas.push_back(bruta);
         cod = NovaEstadia(bruta, ++ticket);
       },
       [&] { ConfirmaBruto(cod, bruta, ticket, e, excedente); }});
  if (semPintar) st.SkipWithError("a saída não foi pintada");
  // Each stay closed as an agreement stay with the company's rows, on both
  // sides.
  for (const auto* lista : {&placas, &brutas})
    for (const QString& placa : *lista) {
      if (Raw().Um("SELECT count(*) FROM Movto WHERE Placa = ? AND ControleSaida = 1 AND Modalidade = 'CONVENIO'",
                   {placa}) != 1 ||
          Raw().Um("SELECT count(*) FROM MovConvenios WHERE Placa = ? AND CodConvenio = ?", {placa, e.codigo}) != 1 ||
          Raw().Um("SELECT count(*) FROM HistConvenio WHERE Placa = ?", {placa}) != 1) {
        st.SkipWithError("uma saída de convênio não foi gravada");
        break;
      }
    }
  ConfereCaixas(st, caixas);
  FechaJanelas();
}

BENCHMARK(BM_ConfirmaSaidaConvenio)->Apply(Medidas::Tamanhos);
}  // namespace
