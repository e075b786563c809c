// The desk actions on a lot with many stays kept: every statement they run
// finds its rows through an index (no pass over the big tables), the
// look-ups through the shared cursors give the answers of a full search, and
// the shared cursors hold only the rows the windows looked at.
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "Banco.h"
#include "ConectaADO.h"
#include "DadosPatio.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModGloboVar.h"
#include "Relogio.h"
#include "frmAbreCaixa.h"
#include "frmCancelaTicket.h"
#include "frmEntrada.h"
#include "frmPrincipal.h"
#include "frmSenha.h"
#include "frmSplash.h"

namespace {
const QStringList kGrandes = {"Movto", "HistServicos", "MovCaixa", "HistMensalistas", "MovConvenios"};
constexpr int kDias = 4;
constexpr int kPorDia = 300;

class ConsultasIndexadas : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    ConexaoBD::DefineRastreio([this](const QString& sql) { comandos.insert(sql); });
  }
  void TearDown() override {
    ConexaoBD::DefineRastreio(nullptr);
    TesteBanco::TearDown();
  }

  // Days of closed stays (a few cancelled), their services, two cash periods a
  // day; the plate "CON1234" comes every day, green the first time.
  static void HistoricoDeDias() {
    Transacao t(Conexao);
    const QDate primeiro = Relogio::Hoje().addDays(-kDias);
    qint64 ticket = 0;
    for (int d = 0; d < kDias; ++d) {
      const QDate dia = primeiro.addDays(d);
      for (int i = 0; i < kPorDia; ++i) {
        ++ticket;
        const QDateTime entrada(dia, QTime(6, 0).addSecs(i * 180));
        const QString placa = i == 0 ? QStringLiteral("CON1234") : QStringLiteral("H%1").arg(ticket, 6, 10, QChar('0'));
        const bool cancelada = i % 97 == 5;
        Conexao.Execute(
            "Insert Into Movto (DataMov, NTicket, Operador, Placa, Entrada, Saida, Modalidade, ValorCobrado, "
            "Permanencia, Cancelados, ControleSaida, Modelo, Cor, Vaga, ModoCobranca) "
            "Values (?, ?, 'ADMIN', ?, ?, ?, 'AVULSO', ?, ?, ?, 1, ?, ?, ?, 'AVULSO')",
            {entrada, ticket, placa, entrada, entrada.addSecs(3600), Moeda::DeReais(8),
             cancelada ? "CANCELADO" : "1 Horas :0 Minutos", cancelada, d == 0 && i == 0 ? "PALIO" : "GOL",
             d == 0 && i == 0 ? "VERDE" : "PRETO", i % 40 + 1});
        if (i % 10 == 0)
          Conexao.Execute(
              "Insert Into HistServicos (DataMov, NTicket, Pedido, Placa, IdServ, Servico, Valor, Status, Cliente, "
              "Fone) Values (?, ?, ?, ?, 1, 'LAVAGEM', ?, 1, '', '')",
              {dia, ticket, ticket, placa, Moeda::DeReais(20)});
      }
      for (int p = 0; p < 2; ++p)
        Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Fechamento, Movto, Status) Values (?, ?, ?, ?, 1)",
                        {"ADMIN", QDateTime(dia, QTime(6 + 8 * p, 0)), QDateTime(dia, QTime(14 + 8 * p, 0)),
                         Moeda::DeReais(500)});
    }
    Conexao.Execute("Insert Into Modelos (Modelos, Leves) Values ('GOL', 1), ('PALIO', 1)");
    Conexao.Execute("Insert Into Cores (CodCor, Cor) Values (2, 'PRETO'), (3, 'VERDE')");
    Conexao.Execute("Update Contador Set UltimoTicket = ?", {ticket});
    t.Confirma();
  }

  // The login as the attendant confirms it; the splash hands over to the
  // cash opening, confirmed with a float of 50.
  static void Entra() {
    Janelas::DefineGanchoModal([](QWidget* w) {
      if (auto* s = qobject_cast<frmSplash*>(w)) {
        s->Timer1_Timer();
      } else if (auto* c = qobject_cast<frmAbreCaixa*>(w)) {
        c->txtTroco->setText(QStringLiteral("50"));
        c->cmdConfirma_Click();
      }
    });
    frmSenha* s = JanelaUnica<frmSenha>::Obtem();
    s->TX[0]->setText(QString::fromLatin1(kUsuario));
    s->TX[1]->setText(QString::fromLatin1(kSenha));
    s->BT_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The plan lines of a statement that read a whole big table.
  static QStringList Varreduras(const QString& sql) {
    QStringList r;
    sqlite3_stmt* s = nullptr;
    const QByteArray u = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
    if (sqlite3_prepare_v2(Conexao.Handle(), u.constData(), -1, &s, nullptr) != SQLITE_OK) {
      r << sql + QStringLiteral(" -> ") + QString::fromUtf8(sqlite3_errmsg(Conexao.Handle()));
      return r;
    }
    static const QRegularExpression varre(QStringLiteral("^SCAN TABLE (\\w+)"));
    while (sqlite3_step(s) == SQLITE_ROW) {
      const QString detalhe = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
      const auto m = varre.match(detalhe);
      if (m.hasMatch() && kGrandes.contains(m.captured(1), Qt::CaseInsensitive)) r << sql + " -> " + detalhe;
    }
    sqlite3_finalize(s);
    return r;
  }

  QSet<QString> comandos;
};

TEST_F(ConsultasIndexadas, DeskActionsFindTheirRowsThroughIndexesAndHoldOnlyWhatTheyLookAt) {
  HistoricoDeDias();
  const qint64 aberta = DadosPatio::EntraVeiculo({QStringLiteral("PAT0001"), 20001, 1});
  DadosPatio::EntraVeiculo({QStringLiteral("PAT0002"), 20002, 2});
  DadosPatio::CriaPedido(QStringLiteral("PAT0002"), 20002, 20002, {{1, QStringLiteral("LAVAGEM"), Moeda::DeReais(20)}});
  Conexao.Execute("Insert Into Servicos (Servico, Valor) Values ('LAVAGEM', ?)", {Moeda::DeReais(20)});
  ConectaADO::ConectaBanco();
  comandos.clear();

  Entra();
  frmPrincipal* principal = JanelaUnica<frmPrincipal>::Atual();
  ASSERT_NE(principal, nullptr);
  EXPECT_EQ(ModGloboVar::OperadorAtual, QString::fromLatin1(kUsuario));

  // The entry desk: a known plate takes the model and colour of its first
  // stay in table order; a new plate is recorded.
  frmEntrada* e = JanelaUnica<frmEntrada>::Obtem();
  Janelas::MostraFilho(e);
  e->txtPlaca->setText(QStringLiteral("CON1234"));
  e->txtPlaca_LostFocus();
  EXPECT_EQ(e->lblCor->text(), QStringLiteral("VERDE"));
  EXPECT_EQ(e->cboModelo->currentText(), QStringLiteral("PALIO"));
  e->txtPlaca->setText(QStringLiteral("NOV9876"));
  e->txtPlaca_LostFocus();
  e->cmdConfirma_Click();
  EXPECT_EQ(DadosPatio::Conta("Movto", "Placa = ? And ControleSaida = 0", {"NOV9876"}), 1);
  e->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The services window finds the yard; the cancellation window cancels the
  // first vehicle's ticket.
  principal->mnuAdServ_Click();
  EXPECT_TRUE(caixas->Mostradas().empty()) << caixas->Textos().join(" | ").toStdString();
  frmCancelaTicket* c = JanelaUnica<frmCancelaTicket>::Obtem();
  Janelas::MostraFilho(c);
  c->txtPesquisa->setText(QStringLiteral("20001"));
  c->cmdConfirma_Click();
  EXPECT_EQ(Conexao.Valor("Select Cancelados From Movto Where CodMovto = ?", {aberta}).toInt(), 1);

  // Nothing holds more than the yard and the rows looked at.
  for (int i = 0; i < ConectaADO::kNumCursores; ++i) {
    const Recordset* r = ConectaADO::Cursores()[i];
    EXPECT_LT(r->LinhasGuardadas(), 20) << r->Sql().toStdString();
  }
  ConectaADO::ConectaBanco();

  ASSERT_GT(comandos.size(), 20);
  QStringList varreduras;
  for (const QString& sql : comandos) varreduras << Varreduras(sql);
  EXPECT_TRUE(varreduras.isEmpty()) << varreduras.join('\n').toStdString();
}
}  // namespace
