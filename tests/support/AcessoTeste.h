#pragma once
// Helpers of the login, supervisor, operator-change, users and cash-opening
// tests: users and cash rows, the messages a window shows, registered menu
// items and the modal hand-over from the splash to the cash opening.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <ostream>
#include <memory>
#include <vector>

#include "ConectaADO.h"
#include "CriptoSenha.h"
#include "Datas.h"
#include "Dialogos.h"
#include "Fixture.h"
#include "Janelas.h"
#include "ModAcesso.h"
#include "ModGloboVar.h"
#include "Relogio.h"
#include "frmAbreCaixa.h"
#include "frmSplash.h"
#include "frmSupervisor.h"

// Texts as standard strings, so a failure prints them readably: a list is
// joined with " | ".
inline std::string S(const QString& t) { return t.toStdString(); }
inline std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }
inline std::string S(const QVariant& v) { return v.toString().toStdString(); }

// Every message a label shows, in order.
struct Mensagens {
  QStringList lista;
  void Observa(RotuloMensagem* r) {
    QObject::connect(r, &RotuloMensagem::Mostrou, r, [this](const QString& t) { lista << t; });
  }
};

// Shows a window and waits until it is the active one, as on a screen.
inline void Ativa(QWidget* w) {
  w->show();
  w->activateWindow();
  QApplication::setActiveWindow(w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// Lets windows closed by the last action go, as the event loop would
// before the operator's next action.
inline void Descarta() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Types a text key by key, accented letters and the acute accent included
// (Latin-1 keys carry the code of their upper-case character).
inline void Tecla(QWidget* w, QChar c) {
  if (c.unicode() < 128)
    QTest::keyClick(w, c.toLatin1());
  else
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}
inline void Digita(QLineEdit* caixa, const QString& texto) {
  caixa->setFocus();
  for (QChar c : texto) Tecla(caixa, c);
}

// Items of the main window's menus, registered by the test (every one enabled
// as designed); the main window, once it exists, registers its own.
class ItensDeTeste {
 public:
  static QStringList Nomes() {
    QStringList n = ModAcesso::ItensTroca();
    n << "mnuSangria" << "mnuTrocaUsuario" << "mnuEntrada" << "mnuSaida" << "mnuFormataData";
    return n;
  }
  ItensDeTeste() {
    for (const QString& nome : Nomes()) {
      auto* a = new QAction(nome, &dono_);
      Janelas::RegistraItem(nome, a);
    }
  }
  ~ItensDeTeste() { Janelas::LimpaItens(); }
  // Enabled state of a registered item, through the registry.
  static bool Habilitado(const QString& nome) {
    QAction* a = Janelas::Item(nome);
    return a && a->isEnabled();
  }
  static void DefineTodos(bool habilitado) {
    for (const QString& nome : Nomes())
      if (QAction* a = Janelas::Item(nome)) a->setEnabled(habilitado);
  }

 private:
  QObject dono_;
};

class TesteAcesso : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    frmSupervisor::Tentativas = 3;
    itens_ = std::make_unique<ItensDeTeste>();
  }
  void TearDown() override {
    TesteBanco::TearDown();
    itens_.reset();
  }

  static void InsereUsuario(const QString& nome, const QString& senha, const QString& nivel) {
    Conexao.Execute("INSERT INTO Acesso (Usuario, Senha, TipoAcesso) VALUES (?, ?, ?)",
                    {nome, CriptoSenha::CriptografaSenha(senha), nivel});
  }
  static int InsereCaixa(const QString& operador, Moeda fundo, Moeda dinheiro = Moeda::DeReais(7)) {
    Conexao.Execute(
        "INSERT INTO Caixa (DataCaixa, Operador, ValorDinheiro, ValorCheque, ValorRecebido, ValorTroco, "
        "Movimento, FundoCaixa, ValorRetirada) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {QDate(2026, 12, 1), operador, dinheiro, Moeda::DeReais(2), Moeda::DeReais(3), Moeda::DeReais(1),
         fundo + dinheiro, fundo, Moeda::DeReais(4)});
    return Conexao.Valor("Select Max(CodCaixa) From Caixa").toInt();
  }
  static int InserePeriodo(const QString& operador, Moeda movto, bool fechado = false) {
    Conexao.Execute("INSERT INTO MovCaixa (Operador, Abertura, Fechamento, Movto, Status) VALUES (?, ?, ?, ?, ?)",
                    {operador, QDateTime(QDate(2026, 12, 13), QTime(8, 0)),
                     fechado ? Param(QDateTime(QDate(2026, 12, 13), QTime(18, 0))) : Param(nullptr), movto,
                     fechado});
    return Conexao.Valor("Select Max(CodMovCaixa) From MovCaixa").toInt();
  }
  static QVariant Periodo(int cod, const QString& coluna) {
    return Conexao.Valor("Select " + coluna + " From MovCaixa Where CodMovCaixa = ?", {cod});
  }
  static QVariant Operador(const QString& coluna) {
    return Conexao.Valor("Select " + coluna + " From Operador");
  }
  static std::string Agora() { return Datas::ParaBanco(MomentoInicial()).toStdString(); }

  // Answers the splash by its timer and the cash opening by typing the float
  // and confirming, as the operator would; notes the windows it saw and what
  // Caixa held when the cash opening appeared.
  struct Abertura {
    QString fundo = "50";
    QStringList vistas;
    int caixaAoAbrir = -1;
    QString operadorMostrado;
  };
  void DirigeAbertura(Abertura& a) {
    Janelas::DefineGanchoModal([&a](QWidget* w) {
      if (auto* s = qobject_cast<frmSplash*>(w)) {
        a.vistas << "frmSplash";
        s->Timer1_Timer();
      } else if (auto* c = qobject_cast<frmAbreCaixa*>(w)) {
        a.vistas << "frmAbreCaixa";
        a.caixaAoAbrir = Conexao.Valor("Select Count(*) From Caixa").toInt();
        a.operadorMostrado = c->txtOperador->text();
        Ativa(c);
        QTest::keyClicks(c->txtTroco, a.fundo);
        QTest::mouseClick(c->cmdConfirma, Qt::LeftButton);
      }
    });
  }

  std::unique_ptr<ItensDeTeste> itens_;
};
