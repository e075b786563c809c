// Access keys inside the main window: the active child window's captions
// answer to Alt and their letter before the menu bar does; the menu bar keeps
// the keys that no control of that window has. Real key events are sent to
// the widget that has the focus.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "AbreJanela.h"
#include "BalcaoSaida.h"
#include "ConectaADO.h"
#include "Dados.h"
#include "DadosPatio.h"
#include "Fixture.h"
#include "Janelas.h"
#include "Relogio.h"
#include "frmAjuda.h"
#include "frmClientes.h"
#include "frmEntrada.h"
#include "frmPagto.h"
#include "frmPrincipal.h"
#include "frmSaida.h"
#include "frmSaidaConv.h"
#include "frmSelConvenio.h"
#include "frmSobre.h"

namespace {
class TeclasAcesso : public TesteBanco {
 protected:
  void SetUp() override {
    TesteBanco::SetUp();
    Conexao.Execute("Update Contador Set UltimoTicket = 50");
    Conexao.Execute("Insert Into Convenios (Empresa, Status) Values ('PADARIA', 'ATIVO')");
    ConectaADO::ConectaBanco();
    Dados::InsereModelo("GOL");
    Dados::InsereVagas({false, false});
    caixas->Responde(Resposta::Nao);
    Janelas::DefineGanchoModal([](QWidget* w) {
      if (w->isVisible()) w->close();
    });
    pagto_ = frmSaida::AbrePagto;
    frmSaida::AbrePagto = [this] { ++pagamentos; };
    p = JanelaUnica<frmPrincipal>::Obtem();
    p->show();
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
  }
  void TearDown() override {
    frmSaida::AbrePagto = pagto_;
    TesteBanco::TearDown();
  }

  // Alt and a letter, pressed where the focus is.
  void Alt(Qt::Key k) {
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f ? f : p, k, Qt::AltModifier);
  }
  // What the menu bar opened, closed again: the menu's title, or the window
  // of a menu-bar item without a menu (other than `janela`, the window being
  // tried); empty for nothing.
  std::string MenuAberto(QWidget* janela = nullptr) {
    QString r;
    if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      r = m->title();
      // Esc closes the menu, a second one leaves the menu bar.
      QTest::keyClick(m, Qt::Key_Escape);
      if (QWidget* f = QApplication::focusWidget(); f == p->menuBar()) QTest::keyClick(f, Qt::Key_Escape);
      p->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(p));
    }
    if (frmAjuda* a = JanelaUnica<frmAjuda>::Atual(); a && a != janela && a->isVisible()) {
      r += "&Ajuda";
      a->close();
    }
    if (frmSobre* s = JanelaUnica<frmSobre>::Atual(); s && s != janela && s->isVisible()) {
      r += "S&obre";
      s->close();
    }
    Processa();
    return r.toStdString();
  }
  // The exit desk showing a parked vehicle: "&Avulso" and "C&onvenio" are on.
  frmSaida* SaidaComVeiculo() {
    DadosPatio::EntraVeiculo({.placa = "ABC1234", .ticket = 7, .vaga = 1});
    frmSaida* s = SaidaComPlaca("ABC1234");
    QTest::keyClick(s->txtPlaca, Qt::Key_Tab);
    Processa();
    return s;
  }
  frmEntrada* Entrada() {
    p->mnuEntrada->trigger();
    Processa();
    return JanelaUnica<frmEntrada>::Atual();
  }

  frmPrincipal* p = nullptr;
  int pagamentos = 0;
  std::function<void()> pagto_;
};

// The faults met at the desks: each caption's key acts on its control (the
// click is animated, as for any access key) and no menu opens.
TEST_F(TeclasAcesso, CaptionsOfTheActiveChildTakeTheirKeysBeforeTheMenuBar) {
  struct Caso {
    const char* nome;
    std::function<QAbstractButton*()> prepara;  // opens the window, gives the control
    Qt::Key tecla;
    std::function<void()> confere;  // what the attendant then sees
  };
  frmSaida* saida = nullptr;
  frmEntrada* entrada = nullptr;
  frmClientes* clientes = nullptr;
  const std::vector<Caso> casos = {
      {"exit desk &Avulso",
       [&] {
         saida = SaidaComVeiculo();
         return saida->cmdConfirma;
       },
       Qt::Key_A, [&] { EXPECT_EQ(pagamentos, 1); }},
      {"exit desk C&onvenio",
       [&] {
         saida = SaidaComVeiculo();
         return saida->cmdConv;
       },
       Qt::Key_O, [] {}},
      {"exit desk &Fecha",
       [&] {
         saida = SaidaComVeiculo();
         return saida->cmdFecha;
       },
       Qt::Key_F, [] { EXPECT_EQ(JanelaUnica<frmSaida>::Atual(), nullptr); }},
      {"entry desk &Mensalista",
       [&] {
         entrada = Entrada();
         return entrada->optMensalista;
       },
       Qt::Key_M, [&] { EXPECT_TRUE(entrada->optMensalista->isChecked()); }},
      {"entry desk &Avulso",
       [&] {
         entrada = Entrada();
         entrada->optDiarista->setChecked(true);
         return entrada->optAvulso;
       },
       Qt::Key_A, [&] { EXPECT_TRUE(entrada->optAvulso->isChecked()); }},
      {"entry desk &Confirma, then &Serviços",
       [&] {
         entrada = Entrada();
         entrada->txtPlaca->setFocus();
         QTest::keyClicks(entrada->txtPlaca, "XYZ9876");
         return entrada->cmdConfirma;
       },
       Qt::Key_C,
       [&] {
         EXPECT_EQ(Conexao.Valor("Select Count(*) From Movto Where Placa = 'XYZ9876'").toInt(), 1);
         ASSERT_TRUE(entrada->cmdServicos->isEnabled());
         QSignalSpy servicos(entrada->cmdServicos, &QAbstractButton::clicked);
         Alt(Qt::Key_S);
         EXPECT_EQ(MenuAberto(), "");
         EXPECT_TRUE(QTest::qWaitFor([&] { return servicos.count() > 0; }));
       }},
      {"monthly customers &Adicionar",
       [&] {
         clientes = AbreFilho<frmClientes>();
         return clientes->BT[0];
       },
       Qt::Key_A, [&] { EXPECT_TRUE(clientes->BT[3]->isEnabled()); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    pagamentos = 0;
    QAbstractButton* b = c.prepara();
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isVisible() && b->isEnabled());
    ASSERT_TRUE(QApplication::focusWidget() && b->window()->isAncestorOf(QApplication::focusWidget()));
    QSignalSpy cliques(b, &QAbstractButton::clicked);
    Alt(c.tecla);
    EXPECT_EQ(MenuAberto(), "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return cliques.count() > 0; }));
    EXPECT_EQ(cliques.count(), 1);
    Processa();
    c.confere();
    EXPECT_EQ(MenuAberto(), "");
    p->AreaMdi->closeAllSubWindows();
    Processa();
  }
}

// Where no control of the active window has the key, or the one that has it
// is off, the menu bar still opens its menu; plain letters and function keys
// go where they went before.
TEST_F(TeclasAcesso, MenuBarKeepsTheKeysNoControlOfTheActiveWindowHas) {
  // No window open.
  for (auto [tecla, menu] : {std::pair{Qt::Key_F, "&Ferramentas"}, {Qt::Key_C, "&Cadastros"}}) {
    Alt(tecla);
    EXPECT_EQ(MenuAberto(), menu);
  }
  // The exit desk with no vehicle: "&Avulso" and "C&onvenio" are off.
  frmSaida* s = SaidaComPlaca("");
  ASSERT_FALSE(s->cmdConfirma->isEnabled());
  const std::pair<Qt::Key, const char*> livres[] = {{Qt::Key_A, "&Ajuda"},      {Qt::Key_O, "S&obre"},
                                                     {Qt::Key_C, "&Cadastros"},   {Qt::Key_M, "&Movimento"},
                                                     {Qt::Key_S, "&Sistema"},     {Qt::Key_R, "&Relatórios"}};
  for (auto [tecla, menu] : livres) {
    s->txtPlaca->setFocus();
    Alt(tecla);
    EXPECT_EQ(MenuAberto(), menu) << menu;
  }
  // Plain letters are typed, a function key runs its command.
  s->txtPlaca->setFocus();
  QTest::keyClicks(s->txtPlaca, "afo");
  EXPECT_EQ(s->txtPlaca->text(), "AFO");
  EXPECT_EQ(MenuAberto(), "");
  QTest::keyClick(s->txtPlaca, Qt::Key_F3);
  Processa();
  EXPECT_TRUE(JanelaUnica<frmEntrada>::Atual());
  EXPECT_EQ(pagamentos, 0);
}

// Every window the menus open in the working area: each visible, enabled
// caption whose key the menu bar also has takes it (its button goes down,
// its box gets the focus), and no menu opens. The controls' clicks are
// held back, so that one window is tried key after key.
TEST_F(TeclasAcesso, EveryChildWindowKeepsItsCaptionsKeysFromTheMenuBar) {
  Conexao.Execute("Insert Into Servicos (Servico, Valor) Values ('LAVAGEM', 100000)");
  DadosPatio::EntraVeiculo({.placa = "ABC1234", .ticket = 7, .vaga = 1});
  ConectaADO::ConectaBanco();
  QList<QKeySequence> doMenu;
  for (QAction* a : p->menuBar()->actions()) doMenu << QKeySequence::mnemonic(a->text());
  const QList<QAction*> comandos = {
      p->mnuMensalistas, p->mnuConvenios,  p->mnuCores,        p->mnuModelos,      p->mnuServico,
      p->mnuEntrada,     p->mnuSaida,      p->mnuCaixa,        p->mnuConsulta,     p->mnuAdServ,
      p->mnuBaixaConv,   p->mnuBaixarMens, p->mnuCancelaTicket, p->mnuSangria,     p->mnuSuprimento,
      p->mnuDespesas,    p->mnuFazerBackup, p->mnuAdicionaUsuario, p->mnuAlteraSenha, p->mnuEditaPatio,
      p->mnuConfigura,   p->mnuMovExtrato, p->mnuSobre,        p->mnuAjuda,        p->mnuMensAtivos};
  for (QAction* comando : comandos) {
    SCOPED_TRACE(comando->objectName().toStdString());
    comando->trigger();
    Processa();
    QMdiSubWindow* sub = p->AreaMdi->activeSubWindow();
    ASSERT_TRUE(sub);
    QWidget* janela = sub->widget();
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    QList<QWidget*> controles = janela->findChildren<QWidget*>();
    for (QWidget* w : controles) w->blockSignals(qobject_cast<QAbstractButton*>(w) != nullptr);
    for (QWidget* w : controles) {
      QString legenda;
      QWidget* foco = w;
      if (auto* b = qobject_cast<QAbstractButton*>(w)) legenda = b->text();
      if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) {
        legenda = l->text();
        foco = l->buddy();
      }
      if (auto* g = qobject_cast<QGroupBox*>(w)) legenda = g->title();
      const QKeySequence tecla = QKeySequence::mnemonic(legenda);
      if (tecla.isEmpty() || !doMenu.contains(tecla) || !w->isVisible() || !foco->isEnabled()) continue;
      SCOPED_TRACE(legenda.toStdString());
      Alt(static_cast<Qt::Key>(tecla[0].key()));
      auto* b = qobject_cast<QAbstractButton*>(w);
      QWidget* f = QApplication::focusWidget();
      EXPECT_TRUE((b && b->isDown()) || f == foco || (f && foco->isAncestorOf(f)));
      if (b) b->setDown(false);
      EXPECT_EQ(MenuAberto(janela), "");
    }
    for (QWidget* w : controles) w->blockSignals(false);
    p->AreaMdi->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Processa();
  }
}
// A button pressed by its access key takes the focus first, as a click of the
// mouse does: the box being left runs its leaving steps, and the press acts on
// what they left. A leaving step that refuses with a box has the last word.
// In the working area (a key the menu bar has too), in a tool window and in a
// modal dialog (keys that are the button's alone).
TEST_F(TeclasAcesso, AButtonPressedByItsKeyLetsTheBoxLeftRunItsLeavingStepsFirst) {
  Dados::InsereMensalista("JOSE", "MEN1111", "", "GOL");
  Dados::InsereMensalista("MARIA", "MEN2222", "", "GOL");
  // An agreement of two hours, and a car parked for 3 h 10 min: an excess
  // priced at R$ 5,50 at least.
  Conexao.Execute("Insert Into Convenios (Empresa, DataCadastro, Periodo, ValorPeriodo, Status) "
                  "Values ('EMPRESA A', ?, '02:00', ?, 'ATIVO')",
                  {QDate(2026, 1, 5), Moeda::DeCentavos(1000)});
  Conexao.Execute("Update Empresa Set QuinzeMinutos = ?, MeiaHora = ?, FracaoQuinzeMinutos = 1, FracaoMeiaHora = 1, "
                  "TarifaDiasNormais = 1, PrimeiraHoraNormal = 50000, HoraAdicionalNormal = 20000",
                  {Moeda::DeCentavos(300), Moeda::DeCentavos(550)});
  Dados::InstalaImpressora();
  Dados::InsereCaixa(Moeda::DeReais(100), Moeda::DeReais(50));
  Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values ('ADMIN', ?, 1000000, 0)",
                  {Relogio::Agora().addSecs(-7200)});
  DadosPatio::EntraVeiculo({.placa = "AAA2222", .ticket = 16, .vaga = 2,
                            .entrada = QDateTime(QDate(2026, 12, 14), QTime(6, 50, 0))});
  auto valor = [](const char* sql) { return Conexao.Valor(sql).toString().toStdString(); };
  // Waits for the animated click of an access key to end (its window may
  // close and go meanwhile).
  auto soltou = [](QAbstractButton* b) {
    QPointer<QAbstractButton> botao(b);
    EXPECT_TRUE(QTest::qWaitFor([botao] { return !botao || !botao->isDown(); }));
    Processa();
  };

  struct Caso {
    const char* nome;
    std::function<void()> faz;
    std::function<void()> confere;
  };
  const std::vector<Caso> casos = {
      {"entry desk: Alt+C from the plate box of a monthly customer's car",
       [&] {
         frmEntrada* e = Entrada();
         e->txtPlaca->setFocus();
         QTest::keyClicks(e->txtPlaca, "MEN1111");
         Alt(Qt::Key_C);
         soltou(e->cmdConfirma);
       },
       [&] { EXPECT_EQ(valor("Select Modalidade From Movto Where Placa = 'MEN1111'"), "MENSALISTA"); }},
      {"entry desk: a click on &Confirma, the same",
       [&] {
         frmEntrada* e = Entrada();
         e->txtPlaca->setFocus();
         QTest::keyClicks(e->txtPlaca, "MEN2222");
         QTest::mouseClick(e->cmdConfirma, Qt::LeftButton);
         Processa();
       },
       [&] { EXPECT_EQ(valor("Select Modalidade From Movto Where Placa = 'MEN2222'"), "MENSALISTA"); }},
      {"agreement exit (a tool window): Alt+C from an amount below the excess's price",
       [&] {
         frmSaida* s = SaidaComPlaca("AAA2222");
         QTest::keyClick(s->txtPlaca, Qt::Key_Tab);
         QTest::mouseClick(s->cmdConv, Qt::LeftButton);
         frmSelConvenio* sel = JanelaUnica<frmSelConvenio>::Atual();
         ASSERT_TRUE(sel);
         QTest::mouseClick(sel->cmdConfirma, Qt::LeftButton);
         Processa();
         frmSaidaConv* c = JanelaUnica<frmSaidaConv>::Atual();
         ASSERT_TRUE(c);
         c->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(c));
         const auto empresa = c->lstConv->findItems("2", Qt::MatchExactly);
         ASSERT_EQ(empresa.size(), 1);
         QTest::mouseClick(c->lstConv->viewport(), Qt::LeftButton, {},
                           c->lstConv->visualItemRect(empresa[0]).center());
         QTest::mouseClick(c->txtPagar, Qt::LeftButton);
         QTest::keyClick(c->txtPagar, Qt::Key_Tab);
         ASSERT_TRUE(c->cmdConfirma->isEnabled());
         QTest::mouseClick(c->txtPagar, Qt::LeftButton);
         QTest::keyClicks(c->txtPagar, "2,00");
         QTest::keyClick(c->txtPagar, Qt::Key_C, Qt::AltModifier);
         soltou(c->cmdConfirma);
       },
       [&] {
         // The amount leaving the box gives: the excess's price.
         EXPECT_EQ(valor("Select ValorCobrado From Movto Where Placa = 'AAA2222'"), "55000");
         EXPECT_EQ(valor("Select Count(*) From MovConvenios"), "1");
       }},
      {"payment (a modal dialog): Alt+C from a discount above the amount due",
       [&] {
         DadosPatio::EntraVeiculo({.placa = "BBB3333", .ticket = 17, .vaga = 1});
         frmSaida* s = SaidaComPlaca("BBB3333");
         QTest::keyClick(s->txtPlaca, Qt::Key_Tab);
         frmSaida::AbrePagto = pagto_;
         Janelas::DefineGanchoModal([this](QWidget* j) {
           auto* d = qobject_cast<frmPagto*>(j);
           ASSERT_TRUE(d);
           d->activateWindow();
           ASSERT_TRUE(QTest::qWaitForWindowActive(d));
           QTest::keyClicks(d->txtDinheiro, "100");
           QTest::mouseClick(d->txtDesconto, Qt::LeftButton);
           QTest::keyClicks(d->txtDesconto, "99");
           caixas->Limpa();
           QTest::keyClick(d->txtDesconto, Qt::Key_C, Qt::AltModifier);
           QTest::qWait(250);  // longer than an access key's animated click
           Processa();
           EXPECT_EQ(caixas->Textos().join(" | ").toStdString(), "Desconto é maior que valor a pagar");
           EXPECT_EQ(d->txtDesconto->text(), "0,0");
           EXPECT_TRUE(d->isVisible());
           d->close();
         });
         QTest::mouseClick(s->cmdConfirma, Qt::LeftButton);
         Janelas::DefineGanchoModal([](QWidget* w) { w->close(); });
         frmSaida::AbrePagto = [this] { ++pagamentos; };
       },
       [&] { EXPECT_EQ(valor("Select ControleSaida From Movto Where Placa = 'BBB3333'"), "0"); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.faz();
    c.confere();
    if (frmSaidaConv* sc = JanelaUnica<frmSaidaConv>::Atual()) sc->close();
    if (frmSelConvenio* sel = JanelaUnica<frmSelConvenio>::Atual()) sel->close();
    p->AreaMdi->closeAllSubWindows();
    Processa();
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
  }
}
}  // namespace
