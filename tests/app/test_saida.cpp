// Leaving the program: the confirmation, the cash closing, the backup copy by
// weekday and time and the compaction on the 15th of the even months.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <functional>

#include "ConectaADO.h"
#include "Config.h"
#include "DadosSaida.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModArquivoBanco.h"
#include "ModGloboVar.h"
#include "ModSaida.h"
#include "Relogio.h"
#include "frmPrincipal.h"

using ModSaida::Via;

namespace {
// Each test starts from the database TesteBanco prepares; the helpers put cash rows in place,
// drive one way out and report whether the program ended.
class Saida : public TesteBanco {
 protected:
  // Movimento and FundoCaixa get the same amount, so the balance in the exit question equals
  // movimento; for example, DeCentavos(123456) shows as "R$ 1.234,56".
  void InsereCaixa(const QString& operador, Moeda movimento) {
    Conexao.Execute("Insert Into Caixa (DataCaixa, Operador, Movimento, FundoCaixa) Values (?, ?, ?, ?)",
                    {Relogio::Hoje(), operador, movimento, movimento});
  }
  // Every period opens at 07:00 on 14 December 2026 with 50,00. fechado goes straight into Status,
  // so true stands for a period that is already closed.
  void InsereMovCaixa(const QString& operador, bool fechado) {
    Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values (?, ?, ?, ?)",
                    {operador, QDateTime(QDate(2026, 12, 14), QTime(7, 0)), Moeda::DeReais(50), fechado});
  }
  // Leaves through via; true when the program ended.
  bool Sai(Via via) {
    // For the Sair commands, ending shows only as FimDoPrograma, whose code must be 0 for a normal
    // exit. If Sair returns, the answer was No.
    try {
      // The close box goes through FechaPrincipal, whose own result says whether the closing went
      // ahead.
      if (via == Via::FechaJanela) return ModSaida::FechaPrincipal();
      ModSaida::Sair(via);
    } catch (const FimDoPrograma& f) {
      EXPECT_EQ(f.codigo, 0);
      return true;
    }
    return false;
  }
  // True when any message shown since the last Limpa starts with the compaction text. Callers
  // clear the boxes first so that earlier exits do not count.
  bool MostrouCompactacao() const {
    for (const QString& t : caixas->Textos())
      if (t.startsWith("Compactação do Banco de Dados ")) return true;
    return false;
  }
};

// Only the wording depends on the cash row. The icon, the buttons and Yes as the default are the
// same in both cases.
TEST_F(Saida, ConfirmationShowsTheCashBalanceOrThatThereWasNoMovement) {
  struct Caso {
    bool comCaixa;
    const char* texto;
    const char* titulo;
  };
  const Caso casos[] = {
      {false, "Deseja fechar o programa ?", "Não houve movimento no caixa"},
      {true, "O movimento do caixa vai ser zerado, continua ?", "Saldo do caixa : R$ 1.234,56"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    Conexao.Execute("Delete From Caixa");
    // 123456 cents is the balance the second case expects in the title.
    if (c.comCaixa) InsereCaixa("ADMIN", Moeda::DeCentavos(123456));
    ConectaADO::ConectaBanco();
    caixas->Limpa();
    caixas->Responde(Resposta::Nao);
    EXPECT_FALSE(Sai(Via::mnuSair));
    ASSERT_EQ(caixas->Mostradas().size(), 1u);
    const CaixaMostrada& m = caixas->Mostradas()[0];
    EXPECT_EQ(m.texto, c.texto);
    EXPECT_EQ(m.titulo, c.titulo);
    EXPECT_EQ(m.icone, Icone::Pergunta);
    EXPECT_EQ(m.botoes, Botoes::SimNao);
    EXPECT_EQ(m.botaoPadrao, BotaoPadrao::Primeiro);
  }
}

TEST_F(Saida, AnsweringNoChangesNothingOnAnyWayOut) {
  InsereCaixa("ADMIN", Moeda::DeReais(80));
  InsereMovCaixa("ADMIN", false);
  ConectaADO::ConectaBanco();
  // A name unlike the stored operator, so the last check shows it was replaced from the record.
  ModGloboVar::OperadorAtual = "OUTRO";
  // The same Caixa row and open period must survive each way out, one after another, with No
  // answered every time.
  for (Via via : {Via::mnuSair, Via::mnuSair1, Via::BotaoSair, Via::FechaJanela}) {
    caixas->Responde(Resposta::Nao);
    EXPECT_FALSE(Sai(via));  // for the main window: the closing is cancelled
    EXPECT_TRUE(Conexao.Aberta());
    EXPECT_EQ(Conexao.Valor("Select Count(*) From Caixa").toInt(), 1);
    EXPECT_EQ(Conexao.Valor("Select Count(*) From MovCaixa Where Status = 0").toInt(), 1);
  }
  // The operator is read from the operator record even when the answer is No.
  EXPECT_EQ(ModGloboVar::OperadorAtual, "ADMIN");
}

TEST_F(Saida, YesEmptiesCashAndClosesOnlyTheOperatorsFirstOpenPeriod) {
  for (Via via : {Via::mnuSair, Via::FechaJanela}) {
    SCOPED_TRACE(static_cast<int>(via));
    // The previous iteration's exit closed the connection, so it is opened again before the tables
    // are reset.
    ConectaADO::ConectaBanco();
    Conexao.Execute("Delete From Caixa");
    Conexao.Execute("Delete From MovCaixa");
    InsereCaixa("ADMIN", Moeda::DeReais(80));
    InsereCaixa("JOAO", Moeda::DeReais(20));
    InsereMovCaixa("ADMIN", true);
    InsereMovCaixa("JOAO", false);
    // In order, the periods are ADMIN closed, JOAO open, ADMIN open and ADMIN open. ADMIN leaves,
    // so only the third gets the closing time 18:30:05 and Status true; JOAO's and the last ADMIN
    // period stay open.
    InsereMovCaixa("ADMIN", false);
    InsereMovCaixa("ADMIN", false);
    ConectaADO::ConectaBanco();
    Relogio::Fixa(QDateTime(QDate(2026, 12, 14), QTime(18, 30, 5)));  // Monday: no backup

    EXPECT_TRUE(Sai(via));
    EXPECT_FALSE(Conexao.Aberta());
    // The exit has closed Conexao, so the result is read through a connection of its own on the
    // same file.
    ConexaoBD c;
    c.Abre(Config::CaminhoBanco(), Config::SenhaBanco());
    // Both operators' Caixa rows go, not only ADMIN's.
    EXPECT_EQ(c.Valor("Select Count(*) From Caixa").toInt(), 0);
    Recordset r;
    r.Open("Select * From MovCaixa Order By CodMovCaixa", c);
    struct Esperado {
      const char* operador;
      bool status;
      QString fechamento;
    };
    const Esperado esperado[] = {{"ADMIN", true, ""},
                                 {"JOAO", false, ""},
                                 {"ADMIN", true, "2026-12-14 18:30:05"},
                                 {"ADMIN", false, ""}};
    for (const Esperado& e : esperado) {
      ASSERT_FALSE(r.Eof());
      EXPECT_EQ(r.Fields("Operador").Texto(), e.operador);
      EXPECT_EQ(r.Fields("Status").Logico(), e.status);
      // The raw value shows how the closing time is stored; an empty string means the column was
      // left unset.
      EXPECT_EQ(r.Fields("Fechamento").Bruto().toString(), e.fechamento);
      r.MoveNext();
    }
  }
}

TEST_F(Saida, FailingCashClosingIsUndoneLoggedAndTheProgramStillEnds) {
  InsereCaixa("ADMIN", Moeda::DeReais(80));
  ConectaADO::ConectaBanco();
  // The cash periods cannot be read: emptying Caixa must not stand alone.
  Conexao.Execute("Alter Table MovCaixa Rename To MovCaixaAntigo");
  // The exit still ends the program although the closing failed.
  EXPECT_TRUE(Sai(Via::mnuSair));
  EXPECT_EQ(caixas->Textos().last(), "Verifique fechamento do caixa ao sair");
  EXPECT_TRUE(QString::fromLatin1(DadosSaida::Le(Config::CaminhoLogErros()))
                  .contains("Origem         : Fechamento do caixa ao sair do programa"));
  EXPECT_FALSE(Conexao.Aberta());
  // One Caixa row in the file means the delete was undone along with the failing period update,
  // rather than left standing alone.
  EXPECT_EQ(DadosSaida::ContaNoArquivo(Config::CaminhoBanco(), "Caixa"), 1);
}

TEST_F(Saida, BackupCopyFollowsWeekdayTimeAndWayOut) {
  // The week of Sunday 6 December 2026 (no 15th in it).
  struct Caso {
    int dia;  // of December 2026: 6 Sunday ... 12 Saturday
    const char* hora;
    Via via;
    bool copia;
  };
  // On Sunday, mnuSair copies only after 09:00:00 and the other two commands only after 17:00:00.
  // Monday and Saturday give no copy even late. Tuesday to Friday copy after 17:00:00 by any
  // command, and the close box gave none. Each threshold is strict: 17:00:00 gives no copy, while
  // 17:00:01 does.
  const Caso casos[] = {
      {6, "10:00:00", Via::mnuSair, true},   {6, "10:00:00", Via::mnuSair1, false},
      {6, "10:00:00", Via::BotaoSair, false}, {6, "09:00:00", Via::mnuSair, false},
      {6, "09:00:01", Via::mnuSair, true},   {6, "17:00:00", Via::mnuSair1, false},
      {6, "17:00:01", Via::mnuSair1, true},  {6, "17:00:01", Via::BotaoSair, true},
      {7, "23:59:59", Via::mnuSair, false},  {7, "18:00:00", Via::BotaoSair, false},
      {12, "23:59:59", Via::mnuSair, false}, {12, "18:00:00", Via::mnuSair1, false},
      {8, "17:00:00", Via::mnuSair, false},  {8, "17:00:01", Via::mnuSair, true},
      {9, "17:00:00", Via::mnuSair1, false}, {9, "17:00:01", Via::mnuSair1, true},
      {10, "17:00:00", Via::BotaoSair, false}, {10, "17:00:01", Via::BotaoSair, true},
      {11, "17:00:00", Via::mnuSair, false}, {11, "17:00:01", Via::mnuSair, true},
      {9, "23:00:00", Via::FechaJanela, false}, {6, "20:00:00", Via::FechaJanela, false},
  };
  const QString backup = ModArquivoBanco::CaminhoBackup();
  for (const Caso& c : casos) {
    SCOPED_TRACE(QStringLiteral("dia %1 %2 via %3").arg(c.dia).arg(c.hora).arg(static_cast<int>(c.via)).toStdString());
    // Removing the backup first makes its presence after the exit belong to this case alone.
    QFile::remove(backup);
    ConectaADO::ConectaBanco();
    Relogio::Fixa(QDateTime(QDate(2026, 12, c.dia), QTime::fromString(c.hora, "HH:mm:ss")));
    caixas->Limpa();
    EXPECT_TRUE(Sai(c.via));
    EXPECT_EQ(QFileInfo::exists(backup), c.copia);
    // No day of this week is a 15th, so no case may compact.
    EXPECT_FALSE(MostrouCompactacao());
    if (c.copia) {
      // The copy is the database as the cash closing left it, and opens.
      EXPECT_EQ(DadosSaida::Le(backup), DadosSaida::Le(Config::CaminhoBanco()));
      EXPECT_TRUE(ModArquivoBanco::ConfereBanco(backup));
    }
  }
}

TEST_F(Saida, CompactionOnTheFifteenthOfEvenMonthsOnly) {
  struct Caso {
    QDate dia;
    Via via;
    bool compacta;
  };
  // At 03:00 no backup threshold is passed, so compaction is the only file work. It repeats on the
  // same day and runs for each Sair command; it is skipped in an odd month, on the 14th and
  // through the close box.
  const Caso casos[] = {
      {QDate(2026, 4, 15), Via::mnuSair1, true},  {QDate(2026, 4, 15), Via::mnuSair1, true},  // again
      {QDate(2026, 4, 15), Via::BotaoSair, true}, {QDate(2026, 4, 15), Via::mnuSair, true},
      {QDate(2026, 3, 15), Via::mnuSair1, false}, {QDate(2026, 4, 14), Via::mnuSair1, false},
      {QDate(2026, 12, 15), Via::mnuSair1, true}, {QDate(2027, 1, 15), Via::mnuSair1, false},
      {QDate(2026, 4, 15), Via::FechaJanela, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dia.toString(Qt::ISODate).toStdString());
    ConectaADO::ConectaBanco();
    Relogio::Fixa(QDateTime(c.dia, QTime(3, 0, 0)));
    caixas->Limpa();
    EXPECT_TRUE(Sai(c.via));
    EXPECT_EQ(MostrouCompactacao(), c.compacta);
    // Acesso keeps its single row, so compacting keeps the data.
    EXPECT_EQ(DadosSaida::ContaNoArquivo(Config::CaminhoBanco(), "Acesso"), 1);
  }
}

TEST_F(Saida, OnAFridayFifteenthOfJuneTheBackupIsTakenBeforeCompaction) {
  // Rows added and deleted leave free pages that only the compaction removes.
  DadosSaida::InsereMovto(Conexao, 3000);
  Conexao.Execute("Delete From Movto");
  ConectaADO::ConectaBanco();
  const qint64 antes = QFileInfo(Config::CaminhoBanco()).size();
  // Friday 17:30 is past the weekday 17:00 threshold, and June is an even month, so the copy and
  // the compaction both happen in this exit.
  Relogio::Fixa(QDateTime(QDate(2029, 6, 15), QTime(17, 30, 0)));  // a Friday
  EXPECT_TRUE(Sai(Via::mnuSair1));
  EXPECT_TRUE(MostrouCompactacao());
  const QString backup = ModArquivoBanco::CaminhoBackup();
  ASSERT_TRUE(QFileInfo::exists(backup));
  // The backup has the old size, so it was copied before compacting. The smaller database
  // afterwards shows that compaction ran.
  EXPECT_EQ(QFileInfo(backup).size(), antes);
  EXPECT_LT(QFileInfo(Config::CaminhoBanco()).size(), antes);
  EXPECT_TRUE(ModArquivoBanco::ConfereBanco(backup));
  EXPECT_TRUE(ModArquivoBanco::ConfereBanco(Config::CaminhoBanco()));
}

TEST_F(Saida, MainWindowCommandsLeaveEachTheirOwnWay) {
  // Sunday the 15th of an even month, 10:00: F12 is past its Sunday
  // threshold, the other two "Sair" commands are not; all three compact.
  const QDateTime momento(QDate(2026, 2, 15), QTime(10, 0, 0));
  // Guards the weekday on which the expected copies depend.
  ASSERT_EQ(momento.date().dayOfWeek(), Qt::Sunday);
  struct Caso {
    const char* nome;
    std::function<void(frmPrincipal*)> sai;
    bool copia;
    bool compacta;
  };
  const Caso casos[] = {
      {"F12", [](frmPrincipal* p) { QTest::keyClick(p, Qt::Key_F12); }, true, true},
      {"Sair de Movimento", [](frmPrincipal* p) { p->mnuSair1->trigger(); }, false, true},
      {"Sair da barra",
       [](frmPrincipal* p) {
         // The toolbar's "Sair" action is clicked through its own button, as a user would click
         // it.
         QTest::mouseClick(p->Toolbar1->widgetForAction(p->BotaoToolbar("Sair")), Qt::LeftButton);
       },
       false, true},
      {"fechar a janela", [](frmPrincipal* p) { p->windowHandle()->close(); }, false, false},
  };
  const QString backup = ModArquivoBanco::CaminhoBackup();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts from a freshly shown main window, with the connection closed by the
    // previous exit reopened and the cash row and open period put back.
    FechaJanelas();
    ConectaADO::ConectaBanco();
    Conexao.Execute("Delete From MovCaixa");
    InsereCaixa("ADMIN", Moeda::DeReais(80));
    InsereMovCaixa("ADMIN", false);
    QFile::remove(backup);
    Relogio::Fixa(momento);
    frmPrincipal* p = JanelaUnica<frmPrincipal>::Obtem();
    p->show();
    p->activateWindow();
    // The window must be active for the F12 key click to reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));

    // No: nothing happens; through the close box the window stays open.
    caixas->Responde(Resposta::Nao);
    // With No, each command returns normally, and the close box leaves the window visible.
    c.sai(p);
    QApplication::processEvents();
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(Conexao.Aberta());
    EXPECT_EQ(Conexao.Valor("Select Count(*) From Caixa").toInt(), 1);

    caixas->Limpa();
    // With Yes, the program ends from inside the event handler. The title shows the 80,00 from
    // InsereCaixa, and afterwards the file holds neither cash rows nor an open period.
    EXPECT_THROW(c.sai(p), FimDoPrograma);
    ASSERT_FALSE(caixas->Mostradas().empty());
    EXPECT_EQ(caixas->Mostradas()[0].titulo, "Saldo do caixa : R$ 80,00");
    EXPECT_FALSE(Conexao.Aberta());
    EXPECT_EQ(DadosSaida::ContaNoArquivo(Config::CaminhoBanco(), "Caixa"), 0);
    EXPECT_EQ(DadosSaida::ContaNoArquivo(Config::CaminhoBanco(), "MovCaixa Where Status = 0"), 0);
    EXPECT_EQ(QFileInfo::exists(backup), c.copia);
    EXPECT_EQ(MostrouCompactacao(), c.compacta);
  }
}
}  // namespace
