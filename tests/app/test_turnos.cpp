// Each shift's cash totals are its own. A run that did not end through
// leaving (the program killed, as a power cut ends it, or the login after a
// restore left at its third failed try) leaves its shift's totals in the
// file; the next start's login ends that shift, so the balance the attendant
// is asked about at leaving is his own period's.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "ConectaADO.h"
#include "CriptoSenha.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModArquivoBanco.h"
#include "ModGloboVar.h"
#include "PrincipalTeste.h"
#include "Relogio.h"
#include "frmAbreCaixa.h"
#include "frmSenha.h"
#include "frmSplash.h"
#include "frmSuprimento.h"
#include "frmSupervisor.h"

namespace {
class Turnos : public ComPrincipal {
 protected:
  void SetUp() override {
    ComPrincipal::SetUp();
    for (const auto& [nome, senha, nivel] : {std::tuple{"GERENTE", "SENHAG", "TOTAL"},
                                             std::tuple{"JOAO", "SENHAJ", "PARCIAL"}})
      Conexao.Execute("Insert Into Acesso (Usuario, Senha, TipoAcesso) Values (?, ?, ?)",
                      {nome, CriptoSenha::CriptografaSenha(senha), nivel});
  }

  // A start of the program: the main window loads on the file, then the
  // login is typed and confirmed, the splash passes and the cash opening is
  // typed with the float.
  void Inicia(const QString& usuario, const QString& senha, const QString& fundo) {
    ModGloboVar::Reinicia();
    frmSupervisor::Reinicia();
    p->Form_Load();
    Janelas::DefineGanchoModal([fundo](QWidget* w) {
      if (auto* s = qobject_cast<frmSplash*>(w)) {
        s->Timer1_Timer();
      } else if (auto* c = qobject_cast<frmAbreCaixa*>(w)) {
        QTest::keyClicks(c->txtTroco, fundo);
        QTest::mouseClick(c->cmdConfirma, Qt::LeftButton);
      }
    });
    auto* login = JanelaUnica<frmSenha>::Obtem();
    login->show();
    QTest::keyClicks(login->TX[0], usuario);
    QTest::keyClick(login->TX[0], Qt::Key_Return);
    QTest::keyClicks(login->TX[1], senha);
    QTest::mouseClick(login->BT, Qt::LeftButton);
    Janelas::DefineGanchoModal(nullptr);
    Processa();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // "Suprimento" of the menu: the amount typed and confirmed.
  void Suprimento(const QString& valor) {
    Menu(p->mnuSuprimento);
    auto* w = Ativo<frmSuprimento>();
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w->txtValor, valor);
    caixas->Limpa();
    caixas->Responde(Resposta::Sim);
    QTest::mouseClick(w->cmdConfirma, Qt::LeftButton);
    ASSERT_EQ(caixas->Textos().last(), "Suprimento confirmado");
    w->close();
    Processa();
  }

  // The program killed: nothing more runs, the file stays as the last
  // booking left it; the windows go with the process.
  void Morre() {
    if (auto* login = JanelaUnica<frmSenha>::Atual()) login->close();
    Processa();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // F12 answered "Não": the balance its question shows.
  QString SaldoAoSair() {
    caixas->Limpa();
    caixas->Responde(Resposta::Nao);
    Tecla(Qt::Key_F12);
    return caixas->Mostradas().empty() ? QString() : caixas->Mostradas()[0].titulo;
  }

  static QString Linhas(const QString& sql) {
    QStringList l;
    Recordset rs;
    rs.Open(sql, Conexao);
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList campos;
      for (int i = 0; i < rs.ColunaCount(); ++i) campos << rs.Fields(i).Texto();
      l << campos.join('|');
    }
    return l.join(" ; ");
  }
};

TEST_F(Turnos, AfterARunThatDidNotEndThroughLeavingTheNextShiftsTotalsAreItsOwn) {
  struct Caso {
    const char* nome;
    std::function<void()> turnoAnterior;  // the run that did not end through leaving
    QString usuario, senha, fundo, suprimento;
    QString operador, saldo;
  };
  // GERENTE's shift of 150,00 and a supply of 10,00, then the program killed.
  const auto gerenteMorto = [this] {
    Inicia("GERENTE", "SENHAG", "150");
    Suprimento("10");
    Morre();
  };
  const Caso casos[] = {
      {"killed, another operator next", gerenteMorto, "JOAO", "SENHAJ", "100", "5", "JOAO", "105,00"},
      {"killed, the same operator next", gerenteMorto, "GERENTE", "SENHAG", "100", "5", "GERENTE", "105,00"},
      // A copy made while JOAO's shift ran (200,00 in his drawer) restored
      // by GERENTE, whose login after it fails three times.
      {"the login after a restore left",
       [this] {
         Inicia("JOAO", "SENHAJ", "150");
         Suprimento("50");
         ASSERT_TRUE(ModArquivoBanco::FazBackupDiario());
         Morre();
         Inicia("GERENTE", "SENHAG", "150");
         caixas->Limpa();
         caixas->Responde(Resposta::Sim);
         Janelas::DefineGanchoModal([](QWidget* w) {
           auto* login = qobject_cast<frmSenha*>(w);
           ASSERT_NE(login, nullptr);
           for (int i = 0; i < 3; ++i) {
             QTest::keyClicks(login->TX[0], "GERENTE");
             QTest::keyClicks(login->TX[1], "ERRADA");
             QTest::mouseClick(login->BT, Qt::LeftButton);
           }
         });
         EXPECT_THROW(Menu(p->mnuRecuperarBackup), FimDoPrograma);
         Janelas::DefineGanchoModal(nullptr);
         Morre();
         ConectaADO::ConectaBanco();
         ASSERT_EQ(S(Linhas("Select Operador, Movimento From Caixa")), "JOAO|200,00");
       },
       "GERENTE", "SENHAG", "150", "10", "GERENTE", "160,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Conexao.Execute("Delete From Caixa");
    Conexao.Execute("Update MovCaixa Set Status = 1");
    c.turnoAnterior();
    const QString anterior = Linhas("Select Operador From Operador");

    Inicia(c.usuario, c.senha, c.fundo);
    Suprimento(c.suprimento);
    EXPECT_EQ(S(Linhas("Select Operador, Movimento, FundoCaixa From Caixa")),
              S(c.operador + "|" + c.saldo + "|" + c.fundo + ",00"));
    EXPECT_EQ(S(Linhas("Select Operador, Movto From MovCaixa Where Status = 0")), S(c.operador + "|" + c.saldo));
    EXPECT_EQ(S(SaldoAoSair()), S("Saldo do caixa : R$ " + c.saldo));
    // The shift before is closed with what it held.
    EXPECT_EQ(Conexao.Valor("Select Count(*) From MovCaixa Where Status = 0 And Operador = ?", {anterior}).toInt(),
              anterior == c.operador ? 1 : 0);
  }
}
}  // namespace
